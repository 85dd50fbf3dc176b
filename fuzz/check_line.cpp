// Fuzz target: one board line through lumisk-tool check, for every genre. Any input must
// give an answer line (an error or a verdict), never a crash or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    lumisk::tool::checkLine(line);
    return 0;
}
