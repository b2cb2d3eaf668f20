// Screen: the size of the picture the game draws, in pixels. Set by the
// window backend (or by a replay's header when headless); read by input and
// cameras.
#pragma once

class Screen {
public:
    int Width() const { return m_width; }    // pixels, > 0
    int Height() const { return m_height; }  // pixels, > 0
    float Dpi() const { return m_dpi; }
    void SetSize(int width, int height) {
        if (width > 0) m_width = width;
        if (height > 0) m_height = height;
    }
    void SetDpi(float dpi) { m_dpi = dpi > 0.0f ? dpi : m_dpi; }

private:
    int m_width = 540;
    int m_height = 960;
    float m_dpi = 96.0f;
};
