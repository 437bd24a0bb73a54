#pragma once
// One textured quad: the base of most widgets and screens. A sprite owns its texture unless it was given one
// as borrowed; an owned texture is released through the renderer when the sprite goes or lets it go.
#include <cstdint>

#include "engine/jrender.h"
#include "engine/st.h"

class JSPRITE : public JST::STO {
 public:
  // From an image: the current pack's entry of that name, else data folder + "/" + name (asPath 0) or the
  // name itself as a path (asPath 1). A missing image gives the default texture (8 x 8).
  explicit JSPRITE(const char* file, int asPath = 0);
  // On an existing texture, whose size the renderer reported last (make the texture right before).
  // ownsTexture false: the texture belongs to someone else (another sprite, the frame target) and is never
  // released by this sprite.
  explicit JSPRITE(JTEXTURE* texture, bool ownsTexture = true);
  // Nothing set but the placement; the caller fills it.
  JSPRITE();
  ~JSPRITE() override;
  JSPRITE(const JSPRITE&) = delete;
  JSPRITE& operator=(const JSPRITE&) = delete;

  int Update(int, float) override { return 0; }
  int Draw(int code) override;  // at the position, scale, angle and hot spot; 0
  int Query(int) override { return 0; }

  int DrawAt(float x, float y);                                                               // 0
  int DrawAtAngle(float x, float y, float angle);                                             // 1
  int DrawEx(float x, float y, float scaleX, float scaleY, float angle, int hotX, int hotY);  // 0

  void SetQuadSize(float w, float h);  // stretches the image; texture coordinates stay
  // Puts the quad on part of the image's area, counted like the hot spot from the area's top-left corner
  // (a texture cropped out of a larger image is drawn where that image would have had it).
  void SetQuadArea(float left, float top, float right, float bottom);
  void SetRect(float leftU, float topV, float rightU, float bottomV);
  void FitUV();               // texels 1:1 on the quad: a larger quad repeats the image
  void ClampUV();             // 0 -> 0.005 and 1 -> 0.995, against filtering across the edges
  void SetHotSpot(int mode);  // 0 centre, 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right,
                              // 5 top centre, 6 unchanged, 7 left centre, 8 right centre
  void SetHotSpotXY(int x, int y) { m_hotSpot = JST::VEC2I(x, y); }
  JST::VEC2I GetHotSpot() const { return m_hotSpot; }
  void SetPosInt(int x, int y);
  void Move(int dx, int dy);
  float DistanceRel(float x, float y) const;  // distance to (x, y) divided by GetHeight(1)

  int GetWidth(int mode = 1) const { return mode == 1 ? m_sizeA.x : m_sizeB.x; }
  int GetHeight(int mode = 1) const { return mode == 1 ? m_sizeA.y : m_sizeB.y; }

  JTEXTURE* GetTexture() const { return m_block.texture; }
  // Takes the new texture without releasing the old one (the caller releases that).
  void SetTexture(JTEXTURE* texture, bool ownsTexture = true);
  bool OwnsTexture() const { return m_ownsTexture; }
  void FreeTexture();  // releases an owned texture through the renderer; a borrowed one is only dropped
  void SetBlendMode(int mode) { m_block.blendMode = mode; }
  int GetBlendMode() const { return m_block.blendMode; }
  uint32_t GetColor() const { return m_block.color; }
  void SetColor(uint32_t argb) { m_block.color = argb; }
  void SetDepth(int depth) { m_block.depth = depth; }
  int GetDepth() const { return m_block.depth; }
  const JSPRITE_BLOCK& GetBlock() const { return m_block; }
  const JSPRITE_CORNER& Corner(int i) const { return m_block.corner[i]; }  // TL, BL, BR, TR

 protected:
  void InitFromTexture(JTEXTURE* texture, float farUV);

  JRENDER* m_render = nullptr;
  JSPRITE_BLOCK m_block;
  JST::VEC2I m_hotSpot;
  JST::VEC2I m_sizeA, m_sizeB;  // the image's width and height at construction

 private:
  bool m_ownsTexture = false;
};
