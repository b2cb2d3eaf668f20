// looktool: measures captured frames.
//
//   looktool flashes DIR [--fps 60]   every frame-*.png in DIR, in name order, as one run:
//                                     prints the largest share of the screen over three
//                                     general or red flashes in one second; exits 1 past 25 %;
//                                     --map FILE.png draws where the flashing was
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CapturedFrame.h"
#include "FlashMeter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {
int Usage() {
    std::fprintf(stderr, "usage: looktool flashes DIR [--fps N] [--map FILE.png]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::string(argv[1]) != "flashes") return Usage();
    const std::filesystem::path dir = argv[2];
    int fps = 60;
    std::string mapFile;
    for (int i = 3; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--fps") fps = std::max(1, std::atoi(argv[i + 1]));
        else if (std::string(argv[i]) == "--map") mapFile = argv[i + 1];
        else return Usage();
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".png" && entry.path().filename().string().rfind("frame-", 0) == 0)
            files.push_back(entry.path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "%s: no frame-*.png files to read\n", dir.string().c_str());
        return 2;
    }
    std::sort(files.begin(), files.end());
    FlashMeter meter(fps);
    for (const auto& file : files) {
        CapturedFrame frame;
        std::string error;
        if (!CapturedFrame::Load(file, frame, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        if (!meter.Add(frame)) {
            std::fprintf(stderr, "%s: not the size of the first frame\n", file.string().c_str());
            return 2;
        }
    }
    const FlashMeter::Result r = meter.Measure();
    if (!mapFile.empty()) {
        // A grey picture of where the flashing is: white general, grey red only.
        const std::vector<std::uint8_t> map = meter.FailMap();
        if (!stbi_write_png(mapFile.c_str(), meter.Width(), meter.Height(), 1, map.data(), meter.Width())) {
            std::fprintf(stderr, "%s: cannot be written\n", mapFile.c_str());
            return 2;
        }
    }
    std::printf("%d frames at %d fps: general flashes over 3/s on %.1f %% of the screen (worst second from %s), "
                "red flashes on %.1f %%\n",
                r.frames, fps, 100.0 * r.generalShare, files[static_cast<std::size_t>(r.worstWindowStart)].filename().string().c_str(),
                100.0 * r.redShare);
    return r.generalShare > 0.25 || r.redShare > 0.25 ? 1 : 0;
}
