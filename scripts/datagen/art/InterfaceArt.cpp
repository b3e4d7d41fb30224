#include "InterfaceArt.h"

namespace artgen {

bool WriteInterfaceArt(const std::string&) { return true; }

}  // namespace artgen
