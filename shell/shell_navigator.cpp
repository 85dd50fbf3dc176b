// The screen switches' interface.
#include "shell/shell_navigator.h"

namespace lumisk {

ShellNavigator::~ShellNavigator() = default;

}  // namespace lumisk
