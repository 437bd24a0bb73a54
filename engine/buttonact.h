#pragma once
// A four-state button with an id, a sound played each time the mouse enters it, an optional tool-tip and
// two callbacks that it calls itself on a click (the plain one first).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/jbuttonmap4.h"

class JSOUND;
class JFONT;

class BUTTONACT : public JBUTTONMAP4 {
 public:
  using PlainCallback = std::function<void()>;
  using ArgCallback = std::function<void(void*)>;

  BUTTONACT(const char* image, PlainCallback onClick);
  // The callback receives the button itself.
  BUTTONACT(const char* image, ArgCallback onClick, int id);
  // The callback receives the given pointer.
  BUTTONACT(const char* image, ArgCallback onClick, void* argument);
  ~BUTTONACT() override;

  int Update(int code, float step) override;  // 1 on a click, after both callbacks ran
  int Draw(int code) override;
  // Call after drawing the buttons, so the tip lies on top. lift raises the tip by that many game pixels.
  void DrawToolTip(float lift = 0.0f);
  void Settle() override;  // also hides the tip; the hover sound plays again when the mouse next comes

  void SetHoverSound(JSOUND* sound) { hoverSound = sound; }
  void OnHover();
  void OnLeave();
  bool IsToolTipShown() const { return m_tipShown != 0; }
  bool IsHovered() const { return m_hovered != 0; }

  // Public fields, set by owners after construction.
  int id = 0;
  JSOUND* hoverSound = nullptr;  // not owned
  JFONT* toolTipFont = nullptr;  // not owned
  std::string toolTipText;       // UTF-8
  uint32_t toolTipBackColor = 0x88000000;
  uint32_t toolTipBorderColor = 0xFFFFCC00;
  uint32_t toolTipTextColor = 0xFF000000;  // kept for owners; the tip takes the font's current colour

 private:
  uint8_t m_hovered = 0;
  PlainCallback m_plain;
  ArgCallback m_withArg;
  void* m_argument = nullptr;
  float m_hoverTimer = 0;
  uint8_t m_tipShown = 0;
};
