#pragma once
#include <memory>

#include "engine/kivScene.h"

class CVillager;
class kivButton;
class kivTextControl;

// The villager page (mode 5): one living member at home at a time, with portrait, name,
// career and needs, stepping through the household in one of three orders. The shown
// villager is always the game state's selected one. Owned by theGame.
class theVillagerScene : public kivScene {
public:
    static constexpr int kMaxList = 30;
    static constexpr int kNameChars = 18;
    static constexpr int kDoneId = 1;
    static constexpr int kPreviousId = 3;
    static constexpr int kNextId = 4;
    static constexpr int kNameFieldId = 5;
    enum eSortKey { eSort_Age = 0, eSort_Health = 1, eSort_Slot = 2 };
    // The value texts, in the order the update writes them.
    enum eValue {
        eValue_Age, eValue_Salary, eValue_Level, eValue_WantsKids, eValue_Children,
        eValue_Married, eValue_Profession, eValue_Gender, eValue_Likes, eValue_Dislikes, eValueCount
    };

    theVillagerScene();
    ~theVillagerScene() override;

    bool OnMouse(int type, int x, int y) override;
    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    void OnActivate(bool active) override;
    void Update() override;
    void Draw() override;
    void DrawOverlay() override {}

    void BuildVillagerList();
    void SortVillagerList();
    bool ComesAfter(int slotA, int slotB) const;
    int FindInList(int slot) const;
    // Keeps a typed name, then shows the villager at this place of the rebuilt list.
    void ShowVillagerAt(int position);

    // What the progress meter shows: the experience, a full bar from the top levels on.
    static int CareerProgress(const CVillager& villager);

    int GetListCount() const { return m_count; }
    int GetListSlot(int position) const;
    int GetSortKey() const { return m_sortKey; }
    const char* GetValueText(eValue value) const;
    kivTextControl* GetNameField() const { return m_name.get(); }

private:
    void Browse(int step);
    void ApplyTypedName();
    void FillValues(int slot);
    void AddRow(int labelX, int valueX, int y, int labelString, uint32_t labelColour, eValue value);

    int m_offsetX = 0;
    int m_list[kMaxList] = {};
    int m_count = 0;
    int m_sortKey = eSort_Age;
    std::unique_ptr<kivButton> m_buttons[3];
    std::unique_ptr<kivTextControl> m_name;
    // The player typed into the name field since the page put a name there: only then is
    // it a new name. A name wider than the field loses what does not fit when it is drawn.
    bool m_nameTyped = false;
    std::unique_ptr<kivTextControl> m_status;
    std::unique_ptr<kivTextControl> m_labels[15];
    int m_labelCount = 0;
    std::unique_ptr<kivTextControl> m_values[eValueCount];
};
