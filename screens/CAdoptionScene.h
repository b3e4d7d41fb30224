#pragma once
#include <cstdint>
#include <memory>

#include "engine/kivControl.h"
#include "engine/kivScene.h"
#include "screens/CSceneSingleton.h"

class kivButton;
class kivScreen;
class kivTextControl;

// The certificate of adoption (game mode 6): how a family starts and how it goes on into
// the next generation. One adult candidate at a time; Adopt makes the candidate the head
// of a new generation and returns to the house, Try Again shows another.
//
// Modes: 0 a first family (random adults, a random starting amount), 1 the heir of the
// next generation (hidden grown-up copies of the children), 2 a new family keeping the
// bank balance. Whoever opens the scene sets the mode first.
class CAdoptionScene : public kivScene, public CSceneSingleton<CAdoptionScene> {
public:
    static constexpr int kAdoptId = 1;
    static constexpr int kTryAgainId = 2;
    static constexpr int kNameFieldId = 3;
    static constexpr int kNameChars = 18;
    static constexpr int kMaxHeirs = 6;

    enum eAdoptionMode { eAdopt_FirstFamily = 0, eAdopt_Heir = 1, eAdopt_NewFamily = 2 };
    // The value rows of the certificate, top to bottom (the name is the field).
    enum eRow { eRow_Age, eRow_Gender, eRow_Profession, eRow_Salary, eRow_WantsKids, eRow_Likes, eRow_Dislikes,
                eRowCount };

    CAdoptionScene();
    ~CAdoptionScene() override;

    void SetAdoptionMode(int mode) { m_mode = mode; }
    int GetAdoptionMode() const { return m_mode; }

    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    void Draw() override;
    void Update() override;
    void OnActivate(bool active) override;

    void ShowNextCandidate();
    void PrepareHeirCandidates();
    // The next hidden copy, cycling; -1 when there is none.
    int NextHeirCandidate();
    void Adopt();
    // The certificate's rows from the shown candidate.
    void RefreshRows();

    int GetCandidate() const { return m_candidate; }
    int GetBankAmount() const { return m_bankAmount; }
    bool IsTryAgainOffered() const { return m_tryAgainAttached; }
    int GetHeirCount() const { return m_heirCount; }
    // Whether the scene runs as a new family because no heir could be shown.
    bool IsHeirFallback() const { return m_heirFallback; }
    const char* GetRowText(int row) const;
    kivTextControl* GetNameField() const { return m_nameField.get(); }

    // The status line's ribbon, less its points, and its colour.
    static constexpr kivRect kRibbon = {276, 575, 524, 598};
    static constexpr uint32_t kRibbonColour = kivPackColour(150, 40, 46, 255);

private:
    struct Heir {
        int32_t copy;
        int32_t child;
    };
    void ShowTryAgain(bool shown);
    void StartNewFamilyCandidates();
    bool RandomAdults() const { return m_mode != eAdopt_Heir || m_heirFallback; }
    int ChildOfCandidate() const;
    void LayOutCareerTip(int careerGroup);
    void DrawStatusRibbon(kivScreen& screen) const;
    static constexpr int kRibbonMiddle = (kRibbon.top + kRibbon.bottom - 1) / 2;  // its points' row
    static constexpr int kRibbonPoint = 12;  // how far each point reaches past the ribbon's ends

    int m_x0 = 0;
    int m_mode = eAdopt_FirstFamily;
    int m_candidate = -1;
    int m_bankAmount = 0;
    bool m_newExpression = false;
    Heir m_heirs[kMaxHeirs] = {};
    int m_heirCount = 0;
    int m_heirCursor = -1;
    bool m_heirFallback = false;
    bool m_tryAgainAttached = false;
    std::unique_ptr<kivButton> m_adopt;
    std::unique_ptr<kivButton> m_tryAgain;
    std::unique_ptr<kivTextControl> m_status;
    std::unique_ptr<kivTextControl> m_nameField;
    std::unique_ptr<kivTextControl> m_titles[3];
    std::unique_ptr<kivTextControl> m_labels[eRowCount + 1];
    std::unique_ptr<kivTextControl> m_values[eRowCount];
};
