/*
 * Runs the real game on the headless platform one frame at a time. Start creates, shows and
 * activates the form. Each Frame then drives Step or, when a tape was loaded through Play,
 * PlayTapeFrame, and it counts frames and reports screen changes. Input is injected into the
 * platform's queue and reaches the form on the next pass.
 */
#include "app/headless_game.h"

#include "app/loop.h"
#include "app/startup.h"

namespace app {

namespace {
// A loop that runs no frame for this many passes has stopped for good (no timer enabled).
constexpr int MaxIdlePasses = 100000;
}  // namespace

HeadlessGame::HeadlessGame(uint64_t seed) : Form(Platform), lastState_(Form.ScreenState) {
    Form.Random.Seed(seed);
}

HeadlessGame::~HeadlessGame() {
    // A failed Start and a Frame that ended the run both set Ended, so this destroys the form at
    // most once.
    if (!Ended) FormDestroy(Form);
}

bool HeadlessGame::Start() {
    if (!FormCreate(Form)) {
        Ended = true;
        return false;
    }
    FormShow(Form);
    FormActivate(Form);
    lastState_ = Form.ScreenState;
    return true;
}

void HeadlessGame::Play(records::Tape tape) {
    Form.Tapes.Playing = true;
    Form.Tapes.Tape = std::move(tape);
}

bool HeadlessGame::Frame() {
    if (Ended) return false;
    const bool playing = Form.Tapes.Playing;
    // A taped frame either runs or ends the tape in one pass. Without a tape, Step may pass many
    // times, sleeping until a timer is due; MaxIdlePasses passes with no frame count as a stopped
    // loop.
    for (int pass = 0; pass < (playing ? 1 : MaxIdlePasses); ++pass) {
        if (playing ? PlayTapeFrame(Form) : Step(Form)) {
            ++FrameNumber;
            if (Form.ScreenState != lastState_) {
                lastState_ = Form.ScreenState;
                if (OnStateChange) OnStateChange(Form, FrameNumber);
            }
            return true;
        }
        // A closed window ends the run without using up the remaining passes.
        if (Form.Closed) break;
    }
    Ended = true;
    FormDestroy(Form);
    return false;
}

void HeadlessGame::RunUntil(int64_t frames) {
    while (FrameNumber < frames && Frame()) {
    }
}

void HeadlessGame::KeyDown(int key) {
    platform::Event event;
    event.Kind = platform::Event::Type::KeyDown;
    event.Key = key;
    Platform.Inject(event);
}

void HeadlessGame::KeyUp(int key) {
    platform::Event event;
    event.Kind = platform::Event::Type::KeyUp;
    event.Key = key;
    Platform.Inject(event);
}

void HeadlessGame::Type(const std::string& utf8) {
    platform::Event event;
    event.Kind = platform::Event::Type::Text;
    event.Text = platform::Utf8ToCp1251(utf8);
    Platform.Inject(event);
}

std::string DescribeState(const TForm1& form) {
    return std::string(ScreenStateName(form.ScreenState)) + " level=" + std::to_string(form.Level) +
           " score=" + std::to_string(form.Score) + " lives=" + std::to_string(form.Lives);
}

}  // namespace app
