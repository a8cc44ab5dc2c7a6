// Menu touch handling: a touch that begins on an item is the menu's; the item fires if the touch ends on it.
#include "engine/ui/menu.h"

#include <new>
#include <utility>

#include "engine/ui/ui_helpers.h"

namespace lume {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = new (std::nothrow) Menu();
    if (menu && menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    setAnchorPoint({0, 0});
    setContentSize({0, 0});
    for (MenuItem* item : items)
        if (item) addChild(item);
    listener_ = attachTouchListener(this, true, &Menu::onTouchBegan, &Menu::onTouchMoved, &Menu::onTouchEnded,
                                    &Menu::onTouchCancelled);
    return true;
}

Menu::~Menu() = default;  // here, where the listener's class is complete

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const std::vector<Node*>& kids = getChildren();
    // Front-most first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->getBoundingBox().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || pressedItem_ || !isShownInTree(this)) return false;
    pressedItem_.reset(itemForTouch(touch));
    if (!pressedItem_) return false;
    pressedItem_->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!pressedItem_) return;
    // The selected picture shows while the finger is over the item it pressed.
    if (pressedItem_ == itemForTouch(touch)) pressedItem_->selected();
    else pressedItem_->unselected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!pressedItem_) return;
    const RefPtr<MenuItem> item = std::move(pressedItem_);
    item->unselected();
    if (item == itemForTouch(touch)) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!pressedItem_) return;
    pressedItem_->unselected();
    pressedItem_.reset();
}

void Menu::onExit() {
    if (pressedItem_) {
        pressedItem_->unselected();
        pressedItem_.reset();
    }
    Node::onExit();
}

std::string Menu::describeForDump() const { return enabled_ ? " enabled=1" : " enabled=0"; }

}  // namespace lume
