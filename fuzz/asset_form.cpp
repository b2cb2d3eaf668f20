// The designer data's binary form, as the disk cache keeps it (the first byte picks the part).
// Checks: a refusal says why; bytes that are read back are exactly one part, so writing what
// was read gives the very same bytes; reading takes time in proportion to the bytes.
#include <algorithm>

#include "FuzzSupport.h"
#include "app/assets/AssetForm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const AssetPart part = ASSET_PARTS[data[0] % std::size(ASSET_PARTS)];
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    const TimeBudget budget(static_cast<double>(size));
    GameAssets read;
    std::string problem;
    const bool taken = asset_form::Decode(part, bytes, read, problem);
    budget.Check("reading the form");
    if (!taken) {
        FUZZ_CHECK(!problem.empty(), "a refusal without its reason");
        return 0;
    }
    const std::vector<std::uint8_t> again = asset_form::Encode(part, read);
    FUZZ_CHECK(again.size() == bytes.size() && std::equal(again.begin(), again.end(), bytes.begin()),
               "bytes read back that write another form");
    return 0;
}
