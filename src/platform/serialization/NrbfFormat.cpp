// NrbfFormat: names of the primitive types, for messages.
#include "platform/serialization/NrbfFormat.h"

// The views point at string literals, so they stay valid for the whole run and callers may keep
// them. The switch has no default label, which lets a compiler that checks switches over enums
// point out an enumerator without a case.
std::string_view NrbfPrimitiveName(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
            return "Boolean";
        case NrbfPrimitiveType::Byte:
            return "Byte";
        case NrbfPrimitiveType::Char:
            return "Char";
        case NrbfPrimitiveType::Decimal:
            return "Decimal";
        case NrbfPrimitiveType::Double:
            return "Double";
        case NrbfPrimitiveType::Int16:
            return "Int16";
        case NrbfPrimitiveType::Int32:
            return "Int32";
        case NrbfPrimitiveType::Int64:
            return "Int64";
        case NrbfPrimitiveType::SByte:
            return "SByte";
        case NrbfPrimitiveType::Single:
            return "Single";
        case NrbfPrimitiveType::TimeSpan:
            return "TimeSpan";
        case NrbfPrimitiveType::DateTime:
            return "DateTime";
        case NrbfPrimitiveType::UInt16:
            return "UInt16";
        case NrbfPrimitiveType::UInt32:
            return "UInt32";
        case NrbfPrimitiveType::UInt64:
            return "UInt64";
        case NrbfPrimitiveType::Null:
            return "Null";
        case NrbfPrimitiveType::String:
            return "String";
    }
    // Reached when the value matches no case, for instance a raw byte cast to the enum; a message
    // then still has a word to show.
    return "unknown";
}
