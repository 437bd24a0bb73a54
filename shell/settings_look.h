#pragma once
// What the settings window and the in-game options window share: the volume sliders, the left-hand labels,
// the captions on flat buttons and the three icons beside the header.
#include <cstdint>
#include <memory>

class JBUTTONCHK;
class JBUTTONMAP4;
class JFONT;
class JSPRITE;
namespace JIN {
class JSLIDER_E;
}

namespace GAME {

// A 0 to 100 slider of the gui pack's images showing volume (0 to 1) in whole percent.
std::unique_ptr<JIN::JSLIDER_E> MakeVolumeSlider(float length, float volume);
// The music and sound sliders and the game-cursor box that both windows show: the first one that changed this
// pass updates its working value (the sound slider plays a sample at the new volume) and its
// SETTINGS_*_CHANGED code is returned; 0 when none changed.
int UpdateLiveControls(JIN::JSLIDER_E& music, JIN::JSLIDER_E& sound, JBUTTONCHK& cursor, float& musicVolume,
                       float& soundVolume, uint8_t& gameCursor);
// Where the labels down a window's left side begin: a margin in from 0.45 of its width left of its centre,
// which lies against the inside of the window's frame.
int LabelLeft(const JSPRITE& window);
// A label, printed as it stands, from x with its left edge's middle at y.
void DrawLabel(JFONT* font, uint32_t colour, int x, float y, const char* text);
// The button, then its caption centred on it.
void DrawButtonText(JBUTTONMAP4& button, JFONT* font, const char* text);
// The gear right of the header (gap pixels past half its printed width), the fortepiano beside the sound
// slider, the violin beside the music slider; (x, y) is the window's centre and h its height.
void PlaceIcons(JSPRITE& gear, JSPRITE& fortepiano, JSPRITE& violin, int x, int y, int h, const char* header, int gap);

}  // namespace GAME
