// The clues a closed door of the thief's room gives him: a locked door wears a lock plate in the
// colour of its key, and a door into a guard's room shows light under it, crossed by the
// guard's pacing feet. Both sit over the house's own door pictures (the right-hand door, and the
// left-wall door the back-door overlay shows) and go as soon as the door is opened.
#pragma once

namespace app {
class TForm1;
}

namespace game {

// Brings the clues in line with the thief's room and the view: called in every frame that
// draws the house in play, before the sprites are drawn.
void ShowDoorClues(app::TForm1& form);
// When the house is cleared.
void RemoveDoorClues(app::TForm1& form);

}  // namespace game
