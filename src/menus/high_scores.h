// The high-score table with its clear, view-online and back buttons, and the yes/no dialog that
// asks before the table is cleared.
#pragma once

namespace app {
class TForm1;
}

namespace menus {

void EnterHighScores(app::TForm1& form);
void LeaveHighScores(app::TForm1& form);
void HighScoresFrame(app::TForm1& form);

// Entered from the table without leaving it; its leave handler tears down both screens.
void EnterClearScores(app::TForm1& form);
void LeaveClearScores(app::TForm1& form);
void ClearScoresFrame(app::TForm1& form);

// The view-online button: the score service's page of the best scores in the browser.
void OpenOnlineTable(app::TForm1& form);

}  // namespace menus
