#include "platform/late_library.h"

#include <dlfcn.h>

namespace platform {

LateLibrary::LateLibrary(std::initializer_list<const char*> names)
    : names_(names.begin(), names.end()) {}

LateLibrary::~LateLibrary() {
    if (opening_.joinable()) opening_.join();
    // Never closed: threads the library started (the sound's) may outlive its last user, and
    // the program ends soon after anyway.
}

void LateLibrary::OpenBehind() {
    // Only once the thread is joined may this thread read what it wrote.
    if (opening_.joinable() || tried_) return;
    opening_ = std::thread([this] { Load(); });
}

bool LateLibrary::Open() {
    if (opening_.joinable()) opening_.join();
    if (!tried_) Load();
    return handle_ != nullptr;
}

void LateLibrary::Load() {
    tried_ = true;
    for (const std::string& name : names_) {
        handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_) return;
        const char* why = dlerror();
        if (error_.empty()) error_ = why ? why : "cannot open " + name;
    }
}

void* LateLibrary::Symbol(const char* name) {
    if (!Open()) return nullptr;
    void* found = dlsym(handle_, name);
    if (!found) error_ = names_.front() + " has no " + name;
    return found;
}

}  // namespace platform
