#pragma once
// The short-lived effects of a join: the growing "+points" text and the spinning bonus sprite that flies to
// the score sign with a trail of sparks. The play field keeps them in its effect list, updates them each play
// frame and deletes each one as soon as its Update reports -1.

#include <string>

#include "engine/st.h"

class JFONT;
class JSPRITE;
namespace JIN {
class PARTIC;
}

namespace GAME {

// "+12" rising from the join: it grows from its own size to three times it over one second, then goes.
class PUZZLE_EXPENSE final : public JST::STE {
 public:
  PUZZLE_EXPENSE(JFONT* font, float life, const char* text, int x, int y);
  int64_t Update() override;  // 0 running, -1 finished
  void Draw() override;

 private:
  JFONT* m_font;  // not owned
  float m_life;
  float m_phase = 0.0f;
  std::string m_text;
};

// The bonus sprite flying from the join to the target in half a second, dropping sparks from the trail emitter.
class PARTICLE_BULLET final : public JST::STE {
 public:
  // The emitter and the sprite are borrowed: their owner deletes the effect before them.
  PARTICLE_BULLET(JIN::PARTIC* trail, JSPRITE* sprite, int startX, int startY, int targetX, int targetY);
  int64_t Update() override;  // 0 running, -1 arrived
  void Draw() override;

 private:
  JIN::PARTIC* m_trail;
  JSPRITE* m_sprite;
  int m_startX, m_startY, m_targetX, m_targetY;
  // The flight ends inside this rectangle: above the target's height, however wide the screen.
  float m_doneLeft, m_doneTop, m_doneRight, m_doneBottom;
  float m_emitTimer = 0.0f;
  float m_age = 0.0f;
};

}  // namespace GAME
