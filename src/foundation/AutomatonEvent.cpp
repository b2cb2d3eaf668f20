// AutomatonEvent: construction.
#include "foundation/AutomatonEvent.h"

#include <stdexcept>

namespace {
// Runs inside the member initializer, so a null name throws before std::string, which must not
// receive null, is built.
const char* Checked(const char* name) {
    if (!name) throw std::invalid_argument("AutomatonEvent: the name is null");
    return name;
}
}  // namespace

AutomatonEvent::AutomatonEvent(const char* name) : m_name(Checked(name)) {}
