// The save file: the object stream reader, the progress record and the load path of "player.data".
// Checks: a stream that reads writes back to a stream that reads the same; a record that loads
// saves to 155 bytes that load the same; the file load agrees with the reader and never throws.
#include <optional>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/serialization/NrbfStream.h"
#include "platform/serialization/SerializationError.h"
#include "platform/serialization/Serializer.h"
#include "progress/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TimeBudget budget(static_cast<double>(size));
    const std::span<const std::uint8_t> bytes(data, size);
    std::optional<PlayerData> read;
    try {
        const BinaryObject object = ReadNrbf(bytes);
        const std::vector<std::uint8_t> again = WriteNrbf(object);
        FUZZ_CHECK(ReadNrbf(again) == object, "a stream read back from its own writing differs");
        std::string problem;
        read = PlayerData::FromBinaryObject(object, problem);
        FUZZ_CHECK(read.has_value() || !problem.empty(), "a refused record says nothing");
        if (read) {
            const std::vector<std::uint8_t> saved = WriteNrbf(read->ToBinaryObject());
            FUZZ_CHECK(saved.size() == 155, "a save is not 155 bytes");
            std::string none;
            FUZZ_CHECK(PlayerData::FromBinaryObject(ReadNrbf(saved), none) == read, "a saved record reads back changed");
        }
    } catch (const SerializationError&) {
    } catch (const std::invalid_argument&) {
        // A stream the reader takes but the writer cannot carry (only for objects no game writes).
    }

    // The same bytes as "player.data": one warning at most, the same values, never a throw.
    std::filesystem::remove(ScratchFolder() / "player.data.bad");
    WriteScratch("player.data", {reinterpret_cast<const char*>(data), size});
    Log log;
    int warnings = 0;
    log.SetSink([&](LogLevel, std::string_view) { ++warnings; });
    Paths paths;
    paths.SetPersistentDataPath(ScratchFolder());
    const Serializer serializer(paths, log);
    const std::optional<PlayerData> loaded = serializer.LoadFromPersistentDataPath<PlayerData>("player.data");
    FUZZ_CHECK(loaded == read || (!loaded && size > Serializer::MAX_FILE_BYTES), "the file load and the reader disagree");
    FUZZ_CHECK(warnings == (loaded ? 0 : 1), "an unreadable save gave other than one warning");
    budget.Check("reading the save");
    return 0;
}
