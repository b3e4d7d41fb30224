/*
 * Logs an editor's failure message, then hands it to a replaceable report function, which is a
 * message box by default.
 */
#include "tools/IEditor.h"

#include "engine/kivLog.h"
#include "events/dialogs/theMessageBoxDlg.h"

namespace {
constexpr int kPlainStyle = 0;

void ShowFailureBox(kivScene* host, const char* text) { ShowMessageBoxText(host, text, kPlainStyle, false); }

IEditor::FailureReport g_report = ShowFailureBox;
}  // namespace

// g_report therefore stays callable without a null test.
void IEditor::SetFailureReport(FailureReport report) { g_report = report ? report : ShowFailureBox; }

void IEditor::ReportFailure(kivScene* host, const char* text) {
    kivLog::Write("%s", text);
    g_report(host, text);
}
