// The spa activity: the girl's dirty face, the paged tool bar of eleven spa tools, and what each tool does
// to the face (masks uncovered through the painting canvas, wash, dry and sparkle, pumpkins, plucking, popping).
#pragma once
#include <cstdint>
#include <optional>

#include "Classes/ActivityFrame.h"
#include "Classes/UncoverCanvas.h"
#include "Classes/GuideSource.h"
#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace lume {
class Event;
class Menu;
class MenuItemImage;
class ParticleSystem;
class RenderTexture;
class Scene;
class Sprite;
class Touch;
}  // namespace lume

class Spa_Girl : public lume::Layer, public GuideSource {
public:
    static lume::Scene* createScene();
    static Spa_Girl* create();
    bool init() override;

    bool onTouchBegan(lume::Touch* touch, lume::Event* event) override;
    void onTouchMoved(lume::Touch* touch, lume::Event* event) override;
    void onTouchEnded(lume::Touch* touch, lume::Event* event) override;
    // A touch the system takes away must still put its tool back and stop its looping sound.
    void onTouchCancelled(lume::Touch* touch, lume::Event* event) override { onTouchEnded(touch, event); }
    void onKeyReleased(lume::KeyCode keyCode, lume::Event* event) override;
    // While the spa is on stage the frame keeps no settled copy: its still layers lie under the face canvas,
    // an opaque plain copy over the whole frame, so a copy of them saves no drawing and costs a frame of memory.
    void onEnter() override;
    void onExit() override;

    // Activity frame.
    void replay_method();
    void nxt_method();
    void bottom_panel_t(float dt);

    // Tool bar: 2 pages forward, 1 pages back.
    void panel_scroll(int direction);

    // Effects.
    void clearTexture();
    void drawTexture();
    void showermethod();
    void show_all();
    void show_particle();
    void eyebrow_anim(float dt);

    // The first tool not yet tried, carried to the face (its page's arrow while it is on another page);
    // once every tool has been tried, the way on.
    guide::Hint guideHint(const guide::Seen& seen) override;
    std::vector<const lume::Node*> guideTools() override;

private:
    friend struct SpaGirlProbe;  // tests read the progress fields

    void createFace();
    void createBlemishesAndDrops();
    void createToolBar();
    void createEffectsAndControls();
    void pickUpTool(lume::Vec2 t);
    // Tools 1 and 2 share every step but their sprites, offsets and mask.
    struct Scrubber;
    void moveScrubber(const Scrubber& s, lume::Vec2 t);
    void moveShower(lume::Sprite* icon, lume::Vec2 t);
    void moveTowel(lume::Sprite* icon, lume::Vec2 t);
    void dryStep();
    void movePumpkins(lume::Vec2 t);
    bool dragPumpkin(lume::Sprite* inHand, lume::Sprite* onPlate, lume::Sprite* target, lume::Vec2 t);
    void pluckHairs(lume::Vec2 t);
    void popPimples(lume::Vec2 t);
    void endScrubber(lume::Sprite* icon, lume::Sprite* inHand, lume::Vec2 parkedAt);
    void endShower(lume::Sprite* icon);
    lume::Vec2 scaled(lume::Vec2 designPoint) const;
    void endTowel(lume::Sprite* icon);

    lume::Vec2 strokeStart;
    lume::Vec2 strokeEnd;
    lume::Size visibleSize;
    float scaleX = 1;
    float scaleY = 1;
    lume::Sprite* bgSprite = nullptr;
    std::int32_t touchCount = 0;
    lume::Sprite* charSprite = nullptr;
    lume::Sprite* closedEyes = nullptr;
    lume::Sprite* eyebrowSprite = nullptr;
    lume::Sprite* lipsSprite = nullptr;
    lume::Sprite* headTowel = nullptr;
    lume::Sprite* whiteEyesSprite = nullptr;
    lume::Sprite* eyeballSprite = nullptr;
    lume::Sprite* eyelinerSprite = nullptr;
    lume::Sprite* dirtyFace = nullptr;
    lume::Sprite* mask1Sprite = nullptr;
    lume::Sprite* mask2Sprite = nullptr;
    lume::Sprite* bottomPanel = nullptr;
    lume::Sprite* prevArrow = nullptr;
    lume::Sprite* nextArrow = nullptr;
    lume::Sprite* tool1Base = nullptr;
    lume::Sprite* tool1Icon = nullptr;
    lume::Sprite* tool1InHand = nullptr;
    lume::Sprite* showerIcon = nullptr;
    lume::Sprite* showerInHand = nullptr;
    lume::Sprite* towelIcon = nullptr;
    lume::Sprite* towel2Icon = nullptr;
    lume::Sprite* tool2Base = nullptr;
    lume::Sprite* tool2InHand = nullptr;
    lume::Sprite* tool2Icon = nullptr;
    lume::Sprite* steamerIcon = nullptr;
    lume::Sprite* steamerInHand = nullptr;
    lume::Sprite* shower2Icon = nullptr;
    lume::Sprite* plate = nullptr;
    lume::Sprite* pumpkin1OnPlate = nullptr;
    lume::Sprite* pumpkin2OnPlate = nullptr;
    lume::Sprite* pumpkin1InHand = nullptr;
    lume::Sprite* pumpkin2InHand = nullptr;
    lume::Sprite* dotRemover = nullptr;
    lume::Sprite* eyebrowRemover = nullptr;
    lume::Sprite* pimpleRemover = nullptr;
    lume::Sprite* towelInHand = nullptr;
    // Indexed from 1; element 0 is never used.
    lume::Sprite* pimples[7] = {};
    std::int32_t pimplePopped[7] = {};
    lume::Sprite* hairs1[5] = {};
    std::int32_t hairs1Plucked[5] = {};
    lume::Sprite* hairs2[5] = {};
    std::int32_t hairs2Plucked[5] = {};
    std::int32_t bottomPanelBusy = 0;
    std::int32_t toolPage = 0;
    lume::Sprite* drops[11] = {};
    lume::Sprite* moreButton = nullptr;
    std::uint8_t tool1Active = 0;
    std::uint8_t showerActive = 0;
    std::uint8_t tool2Active = 0;
    std::uint8_t shower2Active = 0;
    std::uint8_t plateActive = 0;
    std::uint8_t dotRemoverActive = 0;
    std::uint8_t pimpleRemoverActive = 0;
    std::uint8_t eyebrowRemoverActive = 0;
    std::uint8_t towelActive = 0;
    std::uint8_t towel2Active = 0;
    std::uint8_t steamerActive = 0;
    std::int32_t mask1Applied = 0;
    std::int32_t mask2Applied = 0;
    std::int32_t pumpkin1Placed = 0;
    std::int32_t pumpkin2Blocked = 1;
    std::int32_t particleShown = 0;
    std::int32_t dropsWet = 0;
    lume::Sprite* hitMarker = nullptr;
    lume::Sprite* leftEyeTarget = nullptr;
    lume::Sprite* rightEyeTarget = nullptr;
    lume::RenderTexture* faceCanvas = nullptr;
    lume::Sprite* brush = nullptr;
    lume::ParticleSystem* waterParticle = nullptr;
    lume::ParticleSystem* smokeParticle = nullptr;
    std::int32_t scrubSoundOn = 0;
    std::int32_t towelSoundOn = 0;
    std::int32_t showerStarted = 0;
    std::uint32_t washEffectId = 0;
    std::int32_t washStarted = 0;
    lume::MenuItemImage* homeItem = nullptr;
    lume::Menu* homeMenu = nullptr;
    lume::Sprite* nextButton = nullptr;
    lume::Sprite* spraySprite = nullptr;

    // Keeps faceCanvas and brush alive for the scene's whole life.
    UncoverCanvas canvasKeeper;
    // Moves the tools of the four tool-bar pages; made once the tools exist.
    std::optional<frame::ToolBarPager> pager;
};
