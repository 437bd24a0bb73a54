#pragma once
// The table as it was last drawn: the cloth, the ghost picture and the pieces that have not moved, kept as a
// copy of the frame (the renderer's frame copy) together with a key that describes everything that went into
// it. While the key stays the same the copy is put back instead of drawing those layers again; the pieces
// that move are drawn live over it. Main thread only.
#include <cstdint>
#include <cstring>
#include <vector>

class JSPRITE;
class JRENDER;

class TABLE_CACHE {
 public:
  // The description of a scene, word by word: equal keys draw equal pixels.
  class KEY {
   public:
    void Clear() { m_words.clear(); }
    void Add(uint32_t word) { m_words.push_back(word); }
    void Add(int value) { Add(static_cast<uint32_t>(value)); }
    void Add(float value) {
      uint32_t word = 0;
      std::memcpy(&word, &value, sizeof word);
      Add(word);
    }
    void Add(const void* pointer);
    void Add(const JSPRITE* sprite);  // everything a sprite's Draw reads; one word for none
    bool operator==(const KEY& o) const { return m_words == o.m_words; }

   private:
    std::vector<uint32_t> m_words;
  };

  void SetEnabled(bool on);
  bool IsEnabled() const { return m_enabled; }
  void Invalidate() { m_stamp = 0; }
  // When the copy saved under key is still there, puts it back in place of everything drawn so far in this
  // frame and returns true.
  bool Restore(JRENDER* render, const KEY& key);
  // After the layers the key describes were drawn: keeps a copy of them under key once the key stayed the
  // same for two frames (a scene that changes every frame would only pay for copies it never uses).
  void Save(JRENDER* render, const KEY& key);
  int Rebuilds() const { return m_rebuilds; }  // how often the layers were drawn and saved

 private:
  bool m_enabled = true;
  uint32_t m_stamp = 0;  // the renderer's frame copy, 0 for none
  KEY m_key;             // the last key seen
  int m_rebuilds = 0;
};
