// A menu: holds menu items, takes the touches that begin on one, and activates the item the touch ends on.
#pragma once
#include <type_traits>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/ui/menu_item.h"

namespace lume {

class Event;
class EventListenerTouchOneByOne;
class Touch;

class Menu : public Node {
public:
    // Menu::create(a, b) or the classic Menu::create(a, b, nullptr): a trailing null ends the list.
    template <class... More>
    static Menu* create(MenuItem* item, More... more) {
        std::vector<MenuItem*> items{item};
        (appendItem(items, more), ...);
        return createWithArray(items);
    }
    static Menu* create() { return createWithArray({}); }
    static Menu* createWithItem(MenuItem* item) { return createWithArray({item}); }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;

    // A disabled menu claims no touch at all.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    std::string describeForDump() const override;
    // A menu that leaves the stage lets go of the item a touch still presses.
    void onExit() override;

protected:
    Menu() = default;
    bool initWithArray(const std::vector<MenuItem*>& items);

private:
    template <class T>
    static void appendItem(std::vector<MenuItem*>& items, T more) {
        if constexpr (std::is_convertible_v<T, MenuItem*>) items.push_back(more);
    }
    MenuItem* itemForTouch(Touch* touch) const;
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> pressedItem_;  // the item the claimed touch began on
    bool enabled_ = true;
};

}  // namespace lume
