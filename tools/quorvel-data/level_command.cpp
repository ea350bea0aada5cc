// quorvel-data level FILE.vmap: the house of a level file as text, in the form the houses are
// written in (levels/README.md).
#include <iostream>
#include <memory>

#include "commands.h"
#include "world/level_file.h"
#include "world/level_text.h"

namespace quorveldata {

int PrintLevel(Arguments args) {
    if (args.size() != 1) {
        std::cerr << "usage: quorvel-data level FILE.vmap\n";
        return 2;
    }
    auto house = std::make_unique<world::THouse>();
    std::string error;
    if (!world::ReadLevelFile(args[0], *house, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << world::PrintLevelText(*house);
    return 0;
}

}  // namespace quorveldata
