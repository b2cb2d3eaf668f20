// ScreenshotHandler: on a key press, captures what the game's camera (and
// any additional cameras) render into a PNG file, for developers. Sits on the
// object of the camera that renders the game.
//
// A request (the key, or TakeScreenshot) points the cameras at one off-screen
// target of the screen's size; after that frame is drawn (OnPostRender) the
// target is read, written as
//     <name>(<width>x<height>)<day>-<month>-<year>_<hour>-<minute>-<second>.png
// in the save folder (a second capture within the same second, or any name
// already taken, gets " (2)", " (3)", ... before ".png": a screenshot never
// replaces another), "Screenshot taken, saved at <folder>" goes to the log,
// and the cameras draw to the screen again. The capture holds the cameras'
// 3D view; the interface canvas and the immediate labels are drawn over the
// screen only. With the headless renderer nothing is drawn, so the picture
// is transparent black.
#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/Keyboard.h"

class Camera;
class RenderTarget;

class ScreenshotHandler : public Component {
public:
    ScreenshotHandler();
    ~ScreenshotHandler() override;

    // --- editor values
    /// Capture with an alpha channel (RGBA), else RGB.
    void SetTransparency(bool transparency) { m_transparency = transparency; }
    /// The key that requests a capture (default F12).
    void SetPressToCapture(Key key) { m_pressToCapture = key; }
    /// Further cameras drawn into the same capture, in this order; not owned.
    void SetAdditionalCameras(std::vector<Camera*> cameras) { m_additionalCameras = std::move(cameras); }
    /// The file-name prefix (default "Screenshot").
    void SetScreenshotName(std::string name) { m_screenshotName = std::move(name); }
    /// The folder written to (default: the persistent data folder); made when missing.
    void SetScreenshotSavePath(std::filesystem::path folder) { m_screenshotSavePath = std::move(folder); }

    bool Transparency() const { return m_transparency; }
    Key PressToCapture() const { return m_pressToCapture; }
    const std::filesystem::path& ScreenshotSavePath() const { return m_screenshotSavePath; }

    // --- capturing
    /// Requests a capture at the end of this frame's drawing (call before the
    /// frame is drawn: from Update or earlier). A second request in the same
    /// frame replaces the first.
    void TakeScreenshot();
    bool ScreenshotRequested() const { return m_screenshotRequested; }
    /// The file written last (empty before the first).
    const std::filesystem::path& LastScreenshot() const { return m_lastScreenshot; }

    /// "7-3-2020_9-5-2": day-month-year_hour-minute-second, no leading zeros.
    static std::string DateTimeStamp(const std::tm& localTime);
    /// `name` + "(" + width + "x" + height + ")" + stamp + ".png".
    static std::string FileName(const std::string& name, int width, int height, const std::tm& localTime);
    /// `folder` / `fileName` if no file has that name yet, else the first free
    /// of "<stem> (2).png", "<stem> (3).png", ...; empty when none is free.
    static std::filesystem::path FreePath(const std::filesystem::path& folder, const std::string& fileName);

    // --- hooks
    /// Finds the camera of this object; the save folder defaults to the data folder.
    void Awake() override;
    /// The key check.
    void Update() override;
    /// The capture, when one is pending.
    void OnPostRender() override;
    /// Points the cameras back at the screen if a capture was still pending.
    void OnDestroy() override;

private:
    void ReleaseTarget();

    bool m_transparency = false;
    Key m_pressToCapture = Key::F12;
    std::vector<Camera*> m_additionalCameras;
    std::string m_screenshotName = "Screenshot";
    std::filesystem::path m_screenshotSavePath;     // empty until Awake: the data folder
    Camera* m_cameraToRender = nullptr;             // on this object, found in Awake
    std::unique_ptr<RenderTarget> m_renderTexture;  // the pending capture's target
    bool m_screenshotRequested = false;
    const Keyboard* m_keyboard = nullptr;  // nullptr: no keys reach the game
    std::filesystem::path m_lastScreenshot;
};
