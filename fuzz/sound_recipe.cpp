// A sound recipe. Checks: a refusal names its place; a recipe that loads is at most 10 s long
// and its render takes no longer than its measured work allows, giving the promised samples.
#include "ReaderChecks.h"
#include "platform/audio/SoundRecipe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TimeBudget reading(static_cast<double>(size));
    nlohmann::json doc;
    JsonFault fault;
    if (!ParseInput(data, size, doc, fault)) return 0;
    SoundRecipe recipe;
    std::string error;
    if (!SoundRecipe::FromJson(doc, recipe, error)) {
        FUZZ_CHECK(!error.empty() && error[0] == '/', "a refused recipe without its place");
        return 0;
    }
    reading.Check("reading the recipe");
    FUZZ_CHECK(recipe.layers.size() >= 1 && recipe.layers.size() <= SoundRecipe::kMaxLayers, "a layer count out of bounds");
    FUZZ_CHECK(recipe.Length() > 0 && recipe.Length() <= SoundRecipe::kMaxSeconds, "a clip of unbounded length");
    FUZZ_CHECK(recipe.RenderWork() <= SoundRecipe::kMaxRenderWork, "a recipe above the render budget");
    // Rendering may take 200 ns a wave step here (twenty times a release build), never more.
    const TimeBudget rendering(recipe.RenderWork(), 200e-9);
    const std::vector<std::int16_t> samples = recipe.Render();
    rendering.Check("rendering the recipe");
    FUZZ_CHECK(samples.size() == static_cast<std::size_t>(std::lround(recipe.Length() * recipe.sampleRate)),
               "a clip of another length than promised");
    return 0;
}
