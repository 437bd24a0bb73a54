#include "board/hit_memo.h"

#include <utility>

std::vector<HIT_MEMO::TARGET>& HIT_MEMO::Begin(int x, int y) {
  m_x = x;
  m_y = y;
  m_now.clear();
  return m_now;
}

bool HIT_MEMO::Recall(int& answer) const {
  if (!m_valid || m_x != m_keptX || m_y != m_keptY || m_now != m_kept) return false;
  answer = m_answer;
  return true;
}

void HIT_MEMO::Keep(int answer) {
  std::swap(m_now, m_kept);  // the other list's room is reused by the next test
  m_keptX = m_x;
  m_keptY = m_y;
  m_answer = answer;
  m_valid = true;
  ++m_tests;
}
