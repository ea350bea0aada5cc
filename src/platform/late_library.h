// A shared library the game opens when it first needs it, not at start. SDL_mixer and libcurl
// pull in some 60 more libraries between them (decoders, TLS, the sound servers' clients); linked
// to the program, the dynamic loader mapped them all before the first line of the game ran, which
// took longer than opening the window. Opened late, they cost nothing until the first sound and
// the first score sent, and OpenBehind takes even that off the game's thread.
#pragma once

#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class LateLibrary {
public:
    // The library's names as the dynamic loader knows them; the first one found is taken.
    LateLibrary(std::initializer_list<const char*> names);
    ~LateLibrary();
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // Starts opening it on a thread of its own; Open waits for that thread.
    void OpenBehind();
    // True once it is open; after a false, Error says why.
    bool Open();
    const std::string& Error() const { return error_; }

    // Points `call` at the library's function `name`, with the type the library's header gives
    // it; false when the library is not open or lacks it (Error says which).
    template <typename Function>
    bool Bind(Function*& call, const char* name) {
        call = reinterpret_cast<Function*>(Symbol(name));
        return call != nullptr;
    }

private:
    void Load();
    void* Symbol(const char* name);

    std::vector<std::string> names_;
    void* handle_ = nullptr;
    bool tried_ = false;
    std::string error_;
    std::thread opening_;
};

}  // namespace platform
