// Actions that happen at one moment: show or hide the target, or call a function.
#pragma once
#include <functional>

#include "engine/actions/action.h"

namespace lume {

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void execute() override;
};

// The function may stop actions or remove nodes, its own target included.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    void execute() override;

private:
    std::function<void()> function_;
};

}  // namespace lume
