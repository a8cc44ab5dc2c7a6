// The application: the game derives from it; hosts call its launch, background and foreground handlers.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace lume {

class Application {
public:
    // Registers itself as the one application instance.
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    // A few files every copy of the game's assets holds: a host refuses an assets folder with none of them, as it
    // refuses a missing one, instead of starting a game that logs an error for every picture. None: no check.
    virtual std::vector<std::string> signatureAssets() const { return {}; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Switches the player chose for this run, by name ("no-guide"), as the host got them (the command line, the
    // page's address; on a phone, the activity's extras). Set before launching; the game reads them as it launches.
    void setLaunchSwitches(std::vector<std::string> names) { launchSwitches_ = std::move(names); }
    bool hasLaunchSwitch(const std::string& name) const;

private:
    std::vector<std::string> launchSwitches_;
};

}  // namespace lume

// The opaque JNI environment handed to the application-init hook (there is no Java on the desktop).
struct JNIEnv;

// Defined by the game (jni/): every host calls it once per process before launching.
void lume_android_app_init(JNIEnv* env);
