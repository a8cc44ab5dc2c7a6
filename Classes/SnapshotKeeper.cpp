// The snapshot flow: capture, flash, the panel and its three buttons.
#include "Classes/SnapshotKeeper.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "Classes/ActivityFrame.h"
#include "Classes/GameState.h"
#include "Classes/GridView.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/services.h"
#include "engine/render/image_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"

using namespace lume;

namespace {

// Takes a snapshot from the camera press to the closing of the panel, with the camera sprite's
// opacity as the state of the flow. start draws the layer into a texture, writes it to a numbered
// file, keeps the texture and asks the scene to schedule snap, which shows the picture as a panel;
// panelTouch then serves the buttons, and cancel leads back to idle. The camera control and setUp
// must come before start, which otherwise does nothing. SNAP must not change between start and
// snap, since both build the file name from it.
constexpr const char* kShareTitle = "Starlume";
constexpr const char* kStorePageLink = "https://play.google.com/store/apps/details?id=org.starlume.game";
constexpr const char* kPictureFormat = "screenshot%d.png";
constexpr const char* kButtonSound = "Bottoms.mp3";

// The frame, the flash and the panel all centre on the middle of the design area.
const Vec2 kScreenCentre{kDesignSize.width / 2, kDesignSize.height / 2};
constexpr float kCameraBeatWaitSeconds = 3.0f;
constexpr float kCameraRestScale = 0.8f;  // of the mean scale
constexpr int kZPhotoFrame = 101;
constexpr int kZFlash = 150;
constexpr int kZPanel = 100;
constexpr int kZPanelButton = 1;
constexpr std::uint8_t kFlashStart = 250;
constexpr float kFlashFadeSeconds = 0.5f;
constexpr float kPanelSeconds = 0.5f;
constexpr float kPanelScale = 0.7f;  // of the mean scale
constexpr float kCameraBackSeconds = 0.6f;
constexpr float kPulseScale = 1.1f;  // of the mean scale
constexpr float kCancelInset = 20;   // points from the panel's top-right corner
constexpr float kUnsavedMarkInset = 96;  // points from the panel's top-left corner to the mark's centre
constexpr const char* kUnsavedMarkFile = "unsaved_mark.png";
// Like the inset and the spread, measured in the panel's own unscaled space, so the buttons keep
// their places on the picture at any panel scale.
constexpr float kButtonRowY = 38;
constexpr float kButtonSpread = 125;  // points left and right of the panel's centre

std::string pictureName(std::int32_t number) { return kit::numbered(kPictureFormat, number); }

constexpr std::int32_t kMaxNumber = std::numeric_limits<std::int32_t>::max();

// The number a name made from kPictureFormat carries, of any length, held at kMaxNumber; 0 for any other name.
std::int32_t pictureNumber(const std::string& name) {
    const std::string format = kPictureFormat;
    const std::size_t hole = format.find("%d");
    const std::string prefix = format.substr(0, hole), suffix = format.substr(hole + 2);
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    std::int64_t number = 0;
    for (char digit : digits) number = std::min<std::int64_t>(number * 10 + (digit - '0'), kMaxNumber);
    return static_cast<std::int32_t>(number);
}

void setAllVisible(const std::vector<Node*>& nodes, bool visible) {
    for (Node* node : nodes)
        if (node) node->setVisible(visible);
}

}  // namespace

Sprite* SnapshotKeeper::addCameraControl(Node* layer, const kit::DesignSpace& ds, Vec2 at, int z) {
    camera_ = frame::addBeatingControl(layer, ds, "view_btn.png", at, z, kCameraBeatWaitSeconds);
    // Puts the flow in its idle state from the moment the control exists.
    camera_->setOpacity(kIdle);
    return camera_;
}

Sprite* SnapshotKeeper::addPhotoFrame(Node* layer, const kit::DesignSpace& ds) {
    photoFrame_ = kit::addSprite(layer, "frame_1.png", ds.at(kScreenCentre.x, kScreenCentre.y), ds.scaleX, ds.scaleY, kZPhotoFrame);
    photoFrame_->setVisible(false);
    return photoFrame_;
}

Sprite* SnapshotKeeper::addFlash(Node* layer, const kit::DesignSpace& ds) {
    flash_ = kit::addSprite(layer, "flash.png", ds.at(kScreenCentre.x, kScreenCentre.y), ds.scaleX, ds.scaleY, kZFlash);
    flash_->setOpacity(0);
    return flash_;
}

// Keeps plain pointers to the layer, the menu and the grids, so these must live as long as the
// keeper uses them.
void SnapshotKeeper::setUp(Layer* layer, Menu* homeMenu, std::vector<GridView*> grids, Differences differences) {
    const kit::DesignSpace ds = kit::readDesignSpace();
    scaleX_ = ds.scaleX;
    scaleY_ = ds.scaleY;
    layer_ = layer;
    homeMenu_ = homeMenu;
    grids_ = std::move(grids);
    differences_ = std::move(differences);
}

std::int32_t SnapshotKeeper::lastSavedNumber() {
    // Never throws: a folder that cannot be read (or stops being readable) counts what was read, or 0.
    std::error_code ec;
    // Gaps do not matter: with pictures 2 and 5 in the folder the result is 5.
    std::int32_t highest = 0;
    for (std::filesystem::directory_iterator it(FileUtils::getInstance().getWritablePath(), ec), end; !ec && it != end;
         it.increment(ec))
        highest = std::max(highest, pictureNumber(it->path().filename().string()));
    return highest;
}

bool SnapshotKeeper::isIdle() const { return camera_ && camera_->getOpacity() == kIdle; }

bool SnapshotKeeper::isShowing() const { return camera_ && camera_->getOpacity() == kShowing; }

guide::Hint SnapshotKeeper::guideHint(std::size_t turn) const {
    if (!isShowing() || !panel_ || !panel_->isVisible() || !third_ || !share_) return {};
    return guide::tapOn(turn % 2 == 0 ? third_ : share_);
}

void SnapshotKeeper::start() {
    if (!layer_ || !camera_) return;
    const float m = (scaleX_ + scaleY_) / 2;
    camera_->setOpacity(kShowing);
    kit::playEffect("click.mp3");
    if (homeMenu_) homeMenu_->setEnabled(false);
    camera_->runAction(kit::pressAnimation(differences_.cameraPress * m, kCameraRestScale * m));

    const std::vector<Node*> hidden = differences_.hides ? differences_.hides() : std::vector<Node*>{};
    if (photoFrame_) photoFrame_->setVisible(true);
    setAllVisible(hidden, false);

    Director* director = Director::getInstance();
    const Size win = director->getWinSize();
    RenderTexture* picture = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (picture) {
        picture->setPosition(Vec2(win.width / 2, win.height / 2));
        if (SNAP < kMaxNumber) SNAP += 1;  // past it, the claim finds the next free number
        // What the frame holds back must not land on the picture after the layer.
        director->getRenderer().flush();
        // In one pass: the pictures under the painting canvas are not decoded for the snapshot.
        picture->begin(RenderTexture::Drawing::InOnePass);
        layer_->visit();
        picture->end();
        const std::string name = pictureName(SNAP);
        auto save = std::make_shared<Save>();
        save->asked = save->path = FileUtils::getInstance().getWritablePath() + name;
        const std::weak_ptr<Save> told = save;
        // The keeper alone holds the save: while it can be locked, the keeper is there.
        const bool queued =
            picture->saveToFile(name, true, ExistingFile::Keep, [this, told](const ImageWriter::Outcome& o) {
                const auto s = told.lock();
                if (!s) return;
                s->path = o.path;
                s->done = true;
                s->written = o.written;
                if (!o.written) s->unsaved = o.picture;
                if (s->shownBeforeDone) noteSaved(*s);
            });
        save->done = !queued;
        // A queued picture, if it cannot be written, comes back from the writer to be shown: the canvas need not
        // be held beside the writer's copy meanwhile.
        if (!queued) lastCapture_.reset(picture->getTexture());
        lastSave_ = std::move(save);
    }

    if (photoFrame_) photoFrame_->setVisible(false);
    setAllVisible(hidden, true);
    if (flash_) {
        flash_->setVisible(true);
        flash_->setOpacity(kFlashStart);
        // Faded out it draws nothing until the next picture: its 12 MB at 1536 x 2048 go back to its file.
        Sprite* flash = flash_;
        flash_->runAction(Sequence::create(FadeTo::create(kFlashFadeSeconds, 0), CallFunc::create([flash] {
                                               if (Texture2D* t = flash->getTexture()) t->letGoOfPixels();
                                           })));
    }
    setGridsTouchable(false);
    if (differences_.scheduleSnap) differences_.scheduleSnap();
}

void SnapshotKeeper::snap() {
    if (!layer_) return;
    kit::playEffect("camera_sound.mp3");
    Save save;
    if (lastSave_) {
        ImageWriter& writer = Director::getInstance()->getImageWriter();
        // Where pictures are encoded in slices, the panel shows the one being written rather than wait for the
        // file; what became of it is told when the file is finished.
        if (!lastSave_->done && !writer.encodesInSlices()) writer.finish(lastSave_->asked);
        lastSave_->shownBeforeDone = !lastSave_->done;
        save = *lastSave_;
        lastSave_->unsaved = {};  // the panel holds it from here
        if (!save.done) save.written = true;  // as far as is known: a failure is told when the file is finished
    } else {
        save.path = FileUtils::getInstance().getWritablePath() + pictureName(SNAP);
    }
    const RefPtr<Texture2D> fromMemory = lastCapture_ ? std::move(lastCapture_) : std::move(save.unsaved);
    const bool first = panel_ == nullptr;
    if (first) {
        makePanel(save.path, save.written ? nullptr : fromMemory.get());
    } else {
        showPicture(save.path, save.written ? nullptr : fromMemory.get());
        panel_->setScale(0);
        panel_->setPosition(Vec2(kScreenCentre.x * scaleX_, kScreenCentre.y * scaleY_));
    }
    noteSaved(save);
    if (first || differences_.pulseCancelEverySnapshot) pulse(cancel_);
    pulse(share_);
    pulse(third_);
    const float m = (scaleX_ + scaleY_) / 2;
    panel_->stopAllActions();
    panel_->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(kPanelSeconds, kPanelScale * m))));
}

void SnapshotKeeper::noteSaved(const Save& save) {
    // A picture that went on to a later free number carries SNAP there.
    if (save.written) SNAP = std::max(SNAP, pictureNumber(std::filesystem::path(save.path).filename().string()));
    // A picture that could not be written is still shown, from the capture in memory.
    if (!save.written)
        logError("The snapshot \"%s\" was not saved: showing the picture from memory", save.path.c_str());
    if (!unsavedMark_) return;
    // The picture is on the panel either way; a child is told it was not kept by a mark, not by a log.
    unsavedMark_->setVisible(!save.written);
    if (!save.written) pulse(unsavedMark_);
}

void SnapshotKeeper::showPicture(const std::string& path, Texture2D* fromMemory) {
    if (fromMemory) {
        panel_->setTexture(fromMemory);
        return;
    }
    panel_->setTexture(path);
    // Every picture of a visit has a name of its own: the cache keeping each would grow with every snapshot,
    // while the panel alone needs the one it shows.
    Director::getInstance()->getTextureCache().removeTextureForKey(path);
}

void SnapshotKeeper::makePanel(const std::string& path, Texture2D* fromMemory) {
    panel_ = Sprite::create();
    showPicture(path, fromMemory);
    panel_->setPosition(Vec2(kScreenCentre.x * scaleX_, kScreenCentre.y * scaleY_));
    panel_->setScale(0);
    layer_->addChild(panel_, kZPanel);
    const Size size = panel_->getContentSize();
    auto button = [this](const char* file, Vec2 at) {
        Sprite* b = Sprite::create(file);
        b->setPosition(at);
        panel_->addChild(b, kZPanelButton);
        return b;
    };
    cancel_ = button("cancel_btn.png", Vec2(size.width - kCancelInset, size.height - kCancelInset));
    share_ = button("share_btn.png", Vec2(size.width / 2 - kButtonSpread, kButtonRowY));
    third_ = button(differences_.thirdButtonFile, Vec2(size.width / 2 + kButtonSpread, kButtonRowY));
    unsavedMark_ = button(kUnsavedMarkFile, Vec2(kUnsavedMarkInset, size.height - kUnsavedMarkInset));
}

void SnapshotKeeper::pulse(Node* button) const {
    if (!button) return;
    const float m = (scaleX_ + scaleY_) / 2;
    // The button comes to rest at the mean scale, not at the scale of 1 it was created with.
    button->runAction(kit::pressAnimation(kPulseScale * m, m));
}

void SnapshotKeeper::panelTouch(Vec2 touchInScene) {
    // A panel shrunk to nothing has no place a finger can reach.
    if (!panel_ || panel_->getScaleX() == 0 || panel_->getScaleY() == 0) return;
    // The buttons' boxes are in panel space, so the touch must be brought there before it is
    // compared with them.
    const Vec2 p = panel_->convertToNodeSpace(touchInScene);
    if (kit::hits(share_, p)) {
        kit::playEffect(kButtonSound);
        pulse(share_);
        AdsShare::getInstance().share(kShareTitle, kStorePageLink, "", "", "");
    }
    if (kit::hits(third_, p)) {
        pulse(third_);
        kit::playEffect(kButtonSound);
        if (differences_.thirdButtonAction) differences_.thirdButtonAction();
    }
    if (kit::hits(cancel_, p)) {
        kit::playEffect(kButtonSound);
        // The panel is gone after 0.5 s, before the camera's 0.6 s fade reaches idle and a new
        // snapshot can begin.
        panel_->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(kPanelSeconds, 0))));
        camera_->runAction(FadeTo::create(kCameraBackSeconds, kIdle));
        if (homeMenu_) homeMenu_->setEnabled(true);
        setGridsTouchable(true);
    }
}

void SnapshotKeeper::setGridsTouchable(bool on) const {
    for (GridView* grid : grids_)
        if (grid) grid->setTouchEnabled(on);
}
