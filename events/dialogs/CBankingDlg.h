#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/kivTiledDialog.h"

class kivButton;
class kivTextControl;

// The household bank statement: balance, rate, the earners' daily income, the daily
// interest and the projected balance of the next seven days with its bar chart. Every
// figure is worked out once when the dialog opens.
class CBankingDlg : public kivTiledDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kMoreCoinsId = 2;
    static constexpr int kDays = 7;
    static constexpr int kChartWidth = 210;
    static constexpr int kChartHeight = 140;
    static constexpr int kBarWidth = 30;

    CBankingDlg();
    ~CBankingDlg() override;

    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    uint32_t GetResult() override { return static_cast<uint32_t>(m_result); }
    void DrawContent() override;

    // day 0 = tomorrow: interest (at 97%) and income on top of each day before.
    static void Project(float balance, float dailyInterest, float rate, float income, float days[kDays]);
    // A bar's height in pixels for the chart's scale; 0 when the scale is 0 or less.
    static int BarHeight(float value, int scale);
    static int ChartScale(float lastDay);
    // OK's top in the dialog: 28 above the foot, or two clear rows under the chart's bottom
    // outline (on `chartBottom`, the chart's top + 140) when the chart reaches there.
    static int OkTop(int dialogHeight, int okHeight, int chartBottom);
    kivButton* GetOkButton() const { return m_ok.get(); }

    const float* GetDays() const { return m_days; }
    int GetEarnerCount() const { return m_earners; }
    int GetChartTop() const { return m_chartTop; }  // screen y
    const char* GetLineText(int index) const;  // the value texts in order, for checks
    int GetLineCount() const { return static_cast<int>(m_values.size()); }

private:
    void AddLine(int x, int y, const char* label, float value, bool asMoney);

    int32_t m_result = 0;
    float m_days[kDays] = {};
    int m_chartX = 0, m_chartTop = 0;
    int m_earners = 0;
    std::unique_ptr<kivButton> m_ok;
    std::vector<std::unique_ptr<kivTextControl>> m_labels;
    std::vector<std::unique_ptr<kivTextControl>> m_values;
};
