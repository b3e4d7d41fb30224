#pragma once
#include <cstdint>
#include <string>

#include "engine/kivTiledDialog.h"

class CVillager;
class kivButton;
class kivTextControl;

// The clinic's letter about one villager: the greeting, one sentence on infection, one
// per current symptom with its remedy, and a note on low fertility for a working
// villager. It only informs; OK, Esc or Return close it.
class theDiagnosisDialog : public kivTiledDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 340;
    static constexpr int kLetterSize = 2000;

    explicit theDiagnosisDialog(const CVillager& villager);
    ~theDiagnosisDialog() override;

    // The letter's text before it is wrapped to the dialog.
    static std::string ComposeLetter(const CVillager& villager);

    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    uint32_t GetResult() override { return static_cast<uint32_t>(m_result); }
    void DrawContent() override {}

    const std::string& GetWrappedBody() const { return m_body; }

private:
    const CVillager& m_villager;
    std::string m_body;
    int32_t m_result = 0;
};
