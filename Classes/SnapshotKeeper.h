// The snapshot and share flow of the makeup and the dress-up: the camera control (whose opacity is the
// flow's state), the photo frame, the flash, the capture into "screenshot%d.png", and the snapshot panel with
// its cancel, share and third button. Each scene owns one keeper and keeps its own named methods (`snap`),
// which call it; what differs between the two scenes is one table.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/GuideSource.h"
#include "Classes/SceneKit.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/texture.h"

namespace lume {
class Layer;
class Menu;
class Node;
class Sprite;
class Texture2D;
}  // namespace lume
class GridView;

class SnapshotKeeper {
public:
    // What the makeup and the dress-up do differently.
    struct Differences {
        float cameraPress = 0.9f;                         // the camera press scales to this x mean, then back
        std::function<std::vector<lume::Node*>()> hides;  // hidden during the capture; read at each capture
        const char* thirdButtonFile = "next_btn.png";     // right of share on the panel
        std::function<void()> thirdButtonAction;          // after its pulse and sound
        bool pulseCancelEverySnapshot = true;             // or only when the panel is first made
        std::function<void()> scheduleSnap;               // schedules the scene's snap once after kSnapDelay
    };
    static constexpr float kSnapDelay = 0.1f;
    static constexpr std::uint8_t kIdle = 255;
    static constexpr std::uint8_t kShowing = 250;

    SnapshotKeeper() = default;
    SnapshotKeeper(const SnapshotKeeper&) = delete;
    SnapshotKeeper& operator=(const SnapshotKeeper&) = delete;

    // Creation, each called by the scene's initialisation at its place in the scene's order.
    // "view_btn.png" at 0.8 x mean, beating forever with a 3 s wait, opacity 255 (idle).
    lume::Sprite* addCameraControl(lume::Node* layer, const kit::DesignSpace& ds, lume::Vec2 at, int z);
    // "frame_1.png" over the whole design area, (scaleX, scaleY), z 101, hidden.
    lume::Sprite* addPhotoFrame(lume::Node* layer, const kit::DesignSpace& ds);
    // "flash.png" over the whole design area, (scaleX, scaleY), z 150, opacity 0.
    lume::Sprite* addFlash(lume::Node* layer, const kit::DesignSpace& ds);
    // Once the scene's nodes exist: the layer drawn into the picture, its home menu and grids, and the table.
    void setUp(lume::Layer* layer, lume::Menu* homeMenu, std::vector<GridView*> grids, Differences differences);

    // The number the first picture of a visit follows: the highest "screenshot%d.png" already in the
    // writable folder (of any length, held at the largest SNAP can count), 0 when there is none. Each picture
    // also claims its name when it is saved, so nothing (another copy of the game, an earlier visit) is ever
    // written over: a taken number passes the picture on to the next free one.
    static std::int32_t lastSavedNumber();

    // The camera's opacity is the state: 255 idle, 250 capture or panel up, between them fading back.
    bool isIdle() const;
    bool isShowing() const;

    // A touch that began on the camera control while idle: the capture and the flash; snap follows.
    void start();
    // The scene's snap: shows the picture just taken as the panel (made on the first snapshot of the visit).
    void snap();
    // A touch that began while the panel state is up: share, the third button and cancel, each by its box.
    void panelTouch(lume::Vec2 touchInScene);

    // What the guide shows while the panel is up: the third button, then share, in turns; nothing during
    // the capture or before the panel is made.
    guide::Hint guideHint(std::size_t turn) const;

    lume::Sprite* cameraButton() const { return camera_; }
    lume::Sprite* photoFrame() const { return photoFrame_; }
    lume::Sprite* flash() const { return flash_; }
    lume::Sprite* snapshotSprite() const { return panel_; }
    lume::Sprite* cancelButton() const { return cancel_; }
    lume::Sprite* shareButton() const { return share_; }
    lume::Sprite* thirdButton() const { return third_; }
    // Shown on the panel, top left, while its picture is one that could not be saved.
    lume::Sprite* unsavedMark() const { return unsavedMark_; }

private:
    // Where the last capture's picture went, told by the image writer when the file is complete.
    struct Save {
        std::string asked, path;
        bool done = false, written = false;
        bool shownBeforeDone = false;  // the panel showed the picture while it was still being written
        lume::RefPtr<lume::Texture2D> unsaved;  // the picture of a write that failed, to be shown from memory
    };
    // What the panel says of a save once its outcome is known: the number it went to, the mark if it failed.
    void noteSaved(const Save& save);
    void makePanel(const std::string& path, lume::Texture2D* picture);
    void showPicture(const std::string& path, lume::Texture2D* fromMemory);
    void pulse(lume::Node* button) const;
    void setGridsTouchable(bool on) const;

    float scaleX_ = 1, scaleY_ = 1;
    lume::Layer* layer_ = nullptr;
    lume::Menu* homeMenu_ = nullptr;
    std::vector<GridView*> grids_;
    Differences differences_;
    lume::Sprite* camera_ = nullptr;
    lume::Sprite* photoFrame_ = nullptr;
    lume::Sprite* flash_ = nullptr;
    lume::Sprite* panel_ = nullptr;
    lume::Sprite* cancel_ = nullptr;
    lume::Sprite* share_ = nullptr;
    lume::Sprite* third_ = nullptr;
    lume::Sprite* unsavedMark_ = nullptr;
    // The last capture when its file could not even be opened, kept until snap shows it, so a picture that could
    // not be saved is still shown.
    lume::RefPtr<lume::Texture2D> lastCapture_;
    std::shared_ptr<Save> lastSave_;  // the writer's report holds it weakly: a scene gone first is not told
};
