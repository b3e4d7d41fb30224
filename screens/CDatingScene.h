#pragma once
#include <memory>

#include "engine/kivScene.h"
#include "screens/CSceneSingleton.h"

class CVillager;
class kivButton;
class kivTextControl;

// The marriage proposal (mode 7): one suitor for the household's single working adult,
// with the dowry the suitor brings. Marry keeps the suitor as the spouse; Reject sends the
// suitor away. Until the player answers, the suitor is kept out of every save.
class CDatingScene : public kivScene, public CSceneSingleton<CDatingScene> {
public:
    static constexpr int kMarryId = 1;
    static constexpr int kRejectId = 2;
    static constexpr int kNameFieldId = 3;
    static constexpr int kNameChars = 18;
    enum eValue { eValue_Age, eValue_Gender, eValue_Profession, eValue_Salary, eValue_WantsKids,
                  eValue_Likes, eValue_Dislikes, eValueCount };

    CDatingScene();
    ~CDatingScene() override;

    bool OnMouse(int type, int x, int y) override;
    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    void OnActivate(bool active) override;
    void Update() override;
    void Draw() override;
    void DrawOverlay() override {}

    void ShowSuitor();
    // The first present working woman, else the first present working man.
    static CVillager* FindSingle();

    int GetSuitor() const { return m_suitor; }
    int GetDowry() const { return m_dowry; }
    // Replaces the drawn dowry, with the salary row that shows it.
    void SetDowry(int dowry);
    const char* GetValueText(eValue value) const;
    kivTextControl* GetNameField() const { return m_name.get(); }
    kivTextControl* GetValueLabel(eValue value) const { return m_values[value].get(); }

private:
    void Marry();
    void Reject();
    void SendSuitorAway();
    void FillSalaryRow();
    void SetPending(int slot);

    int m_offsetX = 0;
    int m_suitor = -1;
    int m_dowry = 0;
    std::unique_ptr<kivButton> m_buttons[2];
    std::unique_ptr<kivTextControl> m_titles[2];
    std::unique_ptr<kivTextControl> m_status;
    std::unique_ptr<kivTextControl> m_name;
    std::unique_ptr<kivTextControl> m_labels[8];
    std::unique_ptr<kivTextControl> m_values[eValueCount];
};
