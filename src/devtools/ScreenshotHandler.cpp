// ScreenshotHandler: the capture request, the read-back and the PNG file.
#include "devtools/ScreenshotHandler.h"

#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"

// A capture spans two steps. TakeScreenshot points this object's camera and the additional ones at
// a new target of the screen's size; OnPostRender later reads that target back, writes the PNG and
// detaches the cameras. The request flag and m_renderTexture carry the capture from one to the
// other, and the target is released whether or not the write succeeds. Awake must run first, since
// it finds the camera and fills in the default folder.
ScreenshotHandler::ScreenshotHandler() = default;
ScreenshotHandler::~ScreenshotHandler() = default;

// ---------------------------------------------------------------- names

std::string ScreenshotHandler::DateTimeStamp(const std::tm& t) {
    // Nothing is padded with zeros, and tm counts months from 0 and years from 1900: 5 March 2024,
    // 09:07:03 gives 5-3-2024_9-7-3.
    return std::to_string(t.tm_mday) + "-" + std::to_string(t.tm_mon + 1) + "-" +
           std::to_string(t.tm_year + 1900) + "_" + std::to_string(t.tm_hour) + "-" +
           std::to_string(t.tm_min) + "-" + std::to_string(t.tm_sec);
}

std::string ScreenshotHandler::FileName(const std::string& name, int width, int height,
                                        const std::tm& localTime) {
    return name + "(" + std::to_string(width) + "x" + std::to_string(height) + ")" +
           DateTimeStamp(localTime) + ".png";
}

std::filesystem::path ScreenshotHandler::FreePath(const std::filesystem::path& folder,
                                                 const std::string& fileName) {
    // Stamps have one-second steps; a bound keeps a folder full of copies from looping on.
    constexpr int MAX_COPIES = 1000;
    // A folder that cannot be looked into keeps the first name: the write then says what is wrong.
    auto unused = [](const std::filesystem::path& path) {
        std::error_code error;
        return !std::filesystem::exists(path, error);  // exists is false on an error too
    };
    const std::filesystem::path first = folder / fileName;
    if (unused(first)) return first;
    // The number goes between stem and extension and starts at 2, so a taken a.png leads to "a
    // (2).png" and at the latest "a (1000).png".
    const std::string stem = first.stem().string();
    const std::string extension = first.extension().string();
    for (int copy = 2; copy <= MAX_COPIES; ++copy) {
        std::filesystem::path path = folder / (stem + " (" + std::to_string(copy) + ")" + extension);
        if (unused(path)) return path;
    }
    // An empty path tells the caller that all the names are taken.
    return {};
}

// ---------------------------------------------------------------- hooks

void ScreenshotHandler::Awake() {
    m_cameraToRender = GetComponent<Camera>();
    m_keyboard = GetEngine().Get<Keyboard>();
    // A folder set before this point is kept.
    if (m_screenshotSavePath.empty()) m_screenshotSavePath = GetEngine().paths.PersistentDataPath();
}

void ScreenshotHandler::Update() {
    if (m_keyboard && m_keyboard->GetKeyDown(m_pressToCapture)) TakeScreenshot();
}

void ScreenshotHandler::OnDestroy() {
    ReleaseTarget();
}

// ---------------------------------------------------------------- capturing

void ScreenshotHandler::TakeScreenshot() {
    // Returns before the request is set, so OnPostRender stays idle.
    if (!m_cameraToRender) {
        GetEngine().log.Warning("ScreenshotHandler on '" + GetGameObject().Name() +
                                "': no camera on this object, nothing to capture");
        return;
    }
    // A second request before the read-back replaces the target and still yields one picture.
    m_screenshotRequested = true;
    const Screen& screen = GetEngine().screen;
    // Cameras drop the old target before it goes (a second request in one frame).
    auto target = std::make_unique<RenderTarget>(screen.Width(), screen.Height());
    m_cameraToRender->SetTargetTexture(target.get());
    for (Camera* camera : m_additionalCameras)
        if (camera) camera->SetTargetTexture(target.get());
    m_renderTexture = std::move(target);
}

void ScreenshotHandler::OnPostRender() {
    if (!m_screenshotRequested) return;
    // Cleared first, so one request is handled once, whichever way the rest goes.
    m_screenshotRequested = false;
    if (!m_renderTexture) return;

    // The size comes from the target, not the screen, so picture and file name agree even if the
    // screen has changed size since the request.
    const int width = m_renderTexture->Width();
    const int height = m_renderTexture->Height();
    Texture picture(width, height);
    m_renderTexture->ReadPixels(picture);  // transparent black when nothing was drawn (headless)

    // The stamp is the local time of the read-back, not of the request.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name = FileName(m_screenshotName, width, height, local);

    Log& log = GetEngine().log;
    std::error_code ignored;  // a folder that cannot be made shows up as the write's error
    std::filesystem::create_directories(m_screenshotSavePath, ignored);
    const std::filesystem::path file = FreePath(m_screenshotSavePath, name);
    std::string error;
    if (file.empty()) {
        log.Warning("Screenshot not saved: every copy of " + (m_screenshotSavePath / name).string() +
                    " is taken");
    } else if (WritePng(file, picture, m_transparency, error)) {
        // Set only after a successful write, so a failure leaves the path of the last saved
        // picture.
        m_lastScreenshot = file;
        log.Info("Screenshot taken, saved at " + m_screenshotSavePath.string());
    } else {
        log.Warning("Screenshot not saved: " + error);
    }
    ReleaseTarget();
}

void ScreenshotHandler::ReleaseTarget() {
    if (!m_renderTexture) return;
    RenderTarget* target = m_renderTexture.get();
    // The cameras hold plain pointers to the target, so they must let go before the reset below
    // destroys it. One that has been given another target in the meantime keeps that.
    if (m_cameraToRender && m_cameraToRender->TargetTexture() == target)
        m_cameraToRender->SetTargetTexture(nullptr);
    for (Camera* camera : m_additionalCameras)
        if (camera && camera->TargetTexture() == target) camera->SetTargetTexture(nullptr);
    m_renderTexture.reset();
    // Also drops a request still waiting when OnDestroy gets here before the read-back.
    m_screenshotRequested = false;
}
