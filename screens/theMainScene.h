#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/kivLayerCache.h"
#include "engine/kivScene.h"
#include "events/CCollectableRegistry.h"
#include "screens/CSceneSingleton.h"
#include "villagers/CVillagerDrop.h"

class CVillager;
class IEditor;
class kivButton;
class kivImage;
class kivTextControl;

// What the house view asks of subsystems that come later (server news, community
// polls, island events, letters, the adoption screen). An empty link does nothing.
struct theMainSceneLinks {
    static theMainSceneLinks& Get();
    void Clear() { *this = theMainSceneLinks(); }

    std::function<void(kivScene* scene)> serveNews;           // update, then show what waits
    std::function<void()> pollCommunityEvents;
    std::function<void(kivScene* scene)> showCommunityEvent;  // shows one when one waits
    std::function<void(kivScene* scene)> triggerMailEvent;
    std::function<void(kivScene* scene, bool forced)> triggerHouseEvent;
    std::function<void(kivScene* scene)> showRelativeLetter;
    std::function<void(kivScene* scene, int villager)> showLetterHome;
    std::function<void(int mode)> setAdoptionMode;  // 1 heir, 2 new family keeping the money
    std::function<void()> autoSave;                 // saves the family when the autosave is due
};

// The main play screen (game mode 0): the scrolling house with its villagers, pets,
// objects and weather, the HUD (tool tray, the selected villager's bar, coins, the Menu,
// Store, Bank and Decor buttons) and the centred status line. Its update runs the
// household every frame unless the game is paused, and about every three seconds a
// slow pass that serves mail, life events, visitors, house incidents, tips and the
// island-event timing.
class theMainScene : public kivScene, public ICollectable, public CSceneSingleton<theMainScene> {
public:
    // Control ids.
    static constexpr int kMenuButton = 0;
    static constexpr int kPortraitButton = 1;
    static constexpr int kBankButton = 2;
    static constexpr int kStoreButton = 3;
    static constexpr int kTutorialButton = 6;
    static constexpr int kDecorButton = 9;
    static constexpr uint32_t kRestartSeconds = 40;
    static constexpr uint32_t kSlowPassSeconds = 2;
    static constexpr uint32_t kHudBlue = 0xFF804C05u;  // (5, 76, 128, 255)
    // Where groceries are taken, in world pixels with every edge included: the rug under
    // the kitchen table, which the house draws to stand out on the kitchen floor.
    static constexpr kivRect kGroceriesArea = {1231, 1220, 1363, 1300};

    theMainScene();
    ~theMainScene() override;

    // kivScene
    void Draw() override;
    void DrawOverlay() override;
    void Update() override;
    void OnActivate(bool active) override;

    // ICollectable: the scene takes no props.
    bool PickUp(CVillager*, int) override { return false; }
    void OnCollected(CVillager*, int) override {}
    int ReserveAt(CVillager*, int, int) override { return -1; }

    bool OnSystem(int message, int parameter) override;

    void DrawHud();
    void SwitchGameMode(int mode, int sound);
    void OnFamilyLost();

    // --- commands and hotkeys
    bool OnKey(int type, int code, int character) override;
    bool OnCharKey(int character);
    bool OnSpecialKey(int code);
    // The portrait button: the villager page for a living selected member, otherwise a
    // member is selected; for the maid or the gardener, the offer to let them go.
    void SelectNextVillager();
    void DismissVisitor();
    void ReplayTip();
    // The store calls it after a house object was bought.
    void OpenDecorModeIfClosed();
    // Space: stops the game clock or restores the speed it had.
    void TogglePause();
    // F5..F7 add a villager or start an effect: only a developer run offers them.
    static void SetDeveloperKeys(bool on);
    static bool HasDeveloperKeys();

    // Villager commands 64 and 65.
    void RequestMailCheck() { m_mailCheckRequest = true; }
    void RequestLetterHome(int villager) {
        m_letterHomeRequest = true;
        m_letterHomeVillager = villager;
    }

    // --- the player's hand (its input comes with the input handling) ---------------------
    // Lets the villager go, settles it and runs the drop's reactions; the result says
    // whether the pet and villager reactions still follow.
    VillagerDropResult DropHeldVillager(CVillager& villager);
    // The zone's handler for the drop zone 10 pixels above the villager's feet; false
    // for no zone.
    bool RunZoneAction(CVillager& villager);
    void SetDraggedVillager(int slot) { m_draggedVillager = slot; }
    void SetDraggedPet(int pet) { m_draggedPet = pet; }
    void SetDragMousePoint(int x, int y) { m_dragMouse = {x, y}; }
    void SetCarryingObject(bool on) { m_carryingObject = on; }
    void SetCameraWatch(bool on);
    int GetDraggedVillager() const { return m_draggedVillager; }
    int GetDraggedPet() const { return m_draggedPet; }
    bool IsCarryingObject() const { return m_carryingObject; }

    // The job title as the HUD shows it: 12 characters at most, an ellipsis from 11 on.
    static std::string FormatJobLabel(const char* title);
    // The name and age (none for years below 0) as the HUD shows them: a name too long for
    // the bar's name field is cut with an ellipsis as the job is, and the age kept.
    static std::string FormatNameLine(const char* firstName, int years);

    // --- what tests and later input read ------------------------------------------------
    bool HasMailCheckRequest() const { return m_mailCheckRequest; }
    bool HasLetterHomeRequest() const { return m_letterHomeRequest; }
    bool IsTutorialButtonShown() const { return m_tutorialShown; }
    uint32_t GetNextSlowPass() const { return m_nextSlowPass; }
    void SetNextSlowPass(uint32_t t) { m_nextSlowPass = t; }
    uint32_t GetRestartDeadline() const { return m_restartDeadline; }
    void SetRestartDeadline(uint32_t t) { m_restartDeadline = t; }
    bool IsInUpdate() const { return m_inUpdate; }
    const char* GetNameText() const;
    const char* GetJobText() const;
    const char* GetStatusText() const;
    const char* GetActionText() const;
    const char* GetStatusLineText() const;
    kivButton* GetButton(int id) const;
    const kivRect& GetViewRect() const { return m_viewRect; }
    // Runs the random house incident of one slow pass (tests drive it directly).
    void RunRandomIncident();
    // A developer run's F10: ends the incident the key started last and starts the next
    // kind of the incident table, so each can be looked at and fixed in turn. Answers the
    // kind started, or -1 when none could be.
    int StartNextIncident();
    void RunIslandEventScheduler();

    // --- developer tools: a developer run's F-keys, the hosted map editor and the overlay
    // F2 opens the animation tool, F3/F8 the light-source/waypoint editor, F4 closes the
    // editor, F9 shows or hides the overlay, F10 the next house incident. Each answers
    // whether it took the event.
    bool OnDeveloperKey(int type, int code, int character);
    bool OnEditorMouse(int type, int x, int y);
    void DrawDeveloperTools();  // the editor over the house, then the overlay on top
    void SetEditor(IEditor* editor);  // null closes the open one
    IEditor* GetEditor() const { return m_editor; }
    bool IsDebugOverlayShown() const { return m_debugOverlay; }
    // The ground and the draw list, composed again only where they change.
    kivLayerCache& GetWorldLayer() { return m_worldLayer; }
private:
    kivLayerCache m_worldLayer;
    IEditor* m_editor = nullptr;
    bool m_debugOverlay = false;
    int m_developerIncident = -1;  // the incident kind F10 started last

private:
    void BuildControls();
    bool RunSlowPass();
    void ServeNewsAndLifeEvents();
    void ServeVisitors();
    void ServeNotification();
    void UpdateMailIndicator();
    bool CheckFamilyLost();
    void UpdateTutorial();
    void UpdateViewDragTips();
    void UpdateTutorialButton();
    void UpdateDraggedFigures();
    void UpdateHudTexts();
    void ShowTutorialButton(bool show);
    void DrawDecorTabLabel();
    void DrawTutorialFace();
    void ClearAroundView();
    void PutDownHeldFigures();
    // Modal dialogs run inside the update: the time they stay open is no time away.
    void AfterModal();
    bool IsPaused() const;
    uint32_t Elapsed() const;

    bool m_mailCheckRequest = false;
    bool m_letterHomeRequest = false;
    int32_t m_letterHomeVillager = -1;
    kivPoint m_pressPoint = {0, 0};
    uint32_t m_nextSlowPass = 0;
    uint32_t m_restartDeadline = 0;  // play-clock seconds
    kivPoint m_watchOrigin = {0, 0};
    kivPoint m_lastMouse = {0, 0};
    int32_t m_watchCamera = 0;
    bool m_inUpdate = false;
    bool m_villagerPressed = false;
    bool m_petPressed = false;
    int32_t m_pressedPet = -1;
    bool m_carryingObject = false;
    bool m_draggingView = false;
    int32_t m_draggedVillager = -1;
    int32_t m_draggedPet = -1;
    kivRect m_viewRect = {0, 0, 0, 0};
    kivRect m_screenRect = {0, 0, 0, 0};
    kivRect m_hintSpot = {0, 0, 0, 0};
    int32_t m_tutorialX = 0;
    kivPoint m_dragMouse = {0, 0};
    kivImage* m_hudBar = nullptr;
    kivImage* m_toolTray = nullptr;
    std::unique_ptr<kivImage> m_portraitFrame;  // drawn with a selection only
    std::unique_ptr<kivImage> m_nameField;
    kivImage* m_grabCursor = nullptr;
    kivImage* m_openCursor = nullptr;
    kivButton* m_portraitButton = nullptr;
    kivButton* m_bankButton = nullptr;
    kivButton* m_tutorialButton = nullptr;
    bool m_tutorialShown = false;
    kivTextControl* m_nameLabel = nullptr;
    kivTextControl* m_statusCaption = nullptr;
    kivTextControl* m_statusValue = nullptr;
    kivTextControl* m_jobLabel = nullptr;
    kivTextControl* m_actionCaption = nullptr;
    kivTextControl* m_actionValue = nullptr;
    kivTextControl* m_statusLineLabel = nullptr;

    // --- mouse input and items
public:
    // Every mouse event is the house view's; a press it keeps for a drag captures the
    // mouse until the release.
    bool OnMouse(int type, int x, int y) override;
    bool OnMouseDown(int x, int y);
    bool OnMouseMove(int x, int y);
    bool OnMouseUp(int x, int y);
    void DropVillager();
    bool DropOnZone(CVillager& villager);
    bool DropOnPet(CVillager& villager);
    void DropOnVillager(CVillager& villager);
    void ClickGround(int wx, int wy);
    void ClickZone(int wx, int wy);
    // What the carried villager sees at (wx, wy), the point where the hand would let it
    // go: the drop zone 10 pixels above it, else a pet or another villager there. The
    // drop tests the same places in the same order. False when there is nothing to name.
    bool ShowHoverText(int wx, int wy);
    // A villager, pet, house object or tool-tray item is in the hand, or a press on a
    // villager or pet may still become a carry.
    bool IsHandFull() const;
    void AskThrowOutItem();
    // The tool-tray item dragged out of the tray, pressed at screen (x, y) = world (wx, wy).
    void UseDraggedItem(int item, int x, int y, int wx, int wy);
    void ApplyItemToVillager(int villager, int item, int wx, int wy);
    void PraiseVillager(CVillager& villager);
    void ScoldVillager(CVillager& villager);
    bool IsVillagerPressed() const { return m_villagerPressed; }
    bool IsPetPressed() const { return m_petPressed; }
    bool IsDraggingView() const { return m_draggingView; }
    // What a modal question answers; unset, the message box asks the player.
    std::function<int(int textId)> askQuestion;

private:
    // Every frame while a villager is carried: the view may scroll under a still pointer.
    void RefreshHoverText();
    void ClearHoverText();
    void StartVillagerDrag(CVillager& villager);
    void StartPetDrag();
    void EdgeScrollToward(int px, int py);
    kivPoint ClampToView(int x, int y, int bottomMargin) const;
    void SetHandCursor(bool grab);
    void LandingEffects(const WorldPoint& landing);
    void PuffDust(int x, int y, int dx, int dy);
    void UseMedicine(CVillager& villager, int item);
    void UseGroceries(int item, int wx, int wy);
    void UseOutfit(CVillager* villager, int item);
    void UsePetItem(int item, int wx, int wy);
    void UseFixItem(int item, int wx, int wy);
    int Ask(int textId);

    std::string m_hoverText;        // the text the carried villager's view put up last
    bool m_trayScrollArmed = false;  // a tray item has been inside the view's calm middle
};
