// One finger on the screen, in design points (origin bottom-left).
#pragma once
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace lume {

class Touch : public Ref {
public:
    static Touch* create(int id, Vec2 location);
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 location) { previous_ = location_; location_ = location; }

private:
    Touch() = default;
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    // A listener may stop the event from reaching listeners behind it.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    bool stopped_ = false;
};

}  // namespace lume
