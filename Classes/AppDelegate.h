// The application delegate: configures the view and runs the first scene.
#pragma once
#include "engine/platform/application.h"

class AppDelegate : public lume::Application {
public:
    ~AppDelegate() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
    std::vector<std::string> signatureAssets() const override;
};
