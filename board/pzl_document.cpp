#include "board/pzl_document.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_map>

namespace GAME {

namespace {

// A reason the file is refused; thrown inside the reader only.
struct REFUSAL {
  std::string why;
};

[[noreturn]] void Refuse(const std::string& why) { throw REFUSAL{why}; }

// The whole text must be one integer in int's range. A missing attribute reads as 0.
int ReadInt(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return 0;
  const char* text = a.value();
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max())
    Refuse(std::string("\"") + name + "\" is not a whole number: \"" + text + "\"");
  return static_cast<int>(v);
}

// The whole text must be a number (it may still be infinite or NaN). A missing attribute reads as 0.
double ReadDouble(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return 0.0;
  const char* text = a.value();
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || *end != '\0') Refuse(std::string("\"") + name + "\" is not a number: \"" + text + "\"");
  return v;
}

int ReadInRange(const pugi::xml_node& node, const char* name, int lo, int hi) {
  const int v = ReadInt(node, name);
  if (v < lo || v > hi)
    Refuse(std::string("\"") + name + "\" " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
           std::to_string(hi));
  return v;
}

int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Counters are bounded, never refused: a non-finite value counts as 0.
double Bounded(double v, double hi) {
  if (!std::isfinite(v) || v < 0.0) return 0.0;
  return v > hi ? hi : v;
}

int Flag(int v) { return v != 0 ? 1 : 0; }

std::string PackOf(const pugi::xml_node& root, const std::vector<std::string>& allowed) {
  const std::string pack = root.attribute("ImgPkAdr").value();
  if (pack.empty()) return allowed.empty() ? std::string() : allowed.front();
  for (const std::string& a : allowed)
    if (pack == a) return pack;
  Refuse("\"ImgPkAdr\" names no pack of the game: \"" + pack + "\"");
}

void ReadHeader(const pugi::xml_node& root, const std::vector<std::string>& packs, PZL_HEADER& h) {
  h.imgAdr = root.attribute("ImgAdr").value();
  h.imgSmAdr = root.attribute("ImgSmAdr").value();
  if (!IsPlainAssetName(h.imgAdr)) Refuse("\"ImgAdr\" is not a plain picture name");
  if (!h.imgSmAdr.empty() && !IsPlainAssetName(h.imgSmAdr)) Refuse("\"ImgSmAdr\" is not a plain picture name");
  h.imgPkAdr = PackOf(root, packs);
  h.Min = ReadInRange(root, "Min", kPzlMinShortSide, kPzlMaxShortSide);
  h.distort = ReadInRange(root, "distort", 0, kPzlMaxDistort);
  h.pieceAmount = ReadInRange(root, "piece_amount", 1, kPzlMaxPieces);
  // The long side's count follows from the short side's: the grid must be Min by at least Min.
  if (h.pieceAmount % h.Min != 0 || h.pieceAmount / h.Min < h.Min)
    Refuse("\"piece_amount\" " + std::to_string(h.pieceAmount) + " is no grid of " + std::to_string(h.Min) + " rows");
  // A yes/no flag: the game writes "0", other writers "true" or "false".
  h.typeborder = root.attribute("typeborder").as_bool() ? 1 : 0;
  h.fly = root.attribute("fly").as_bool();
  h.frame = root.attribute("frame").as_bool();
  h.rt = root.attribute("rt").as_bool();
  h.regT = Bounded(ReadDouble(root, "regT"), kPzlMaxSinceJoin);
  h.regTa = Bounded(ReadDouble(root, "regTa"), kPzlMaxPlayTime);
  h.regH = ClampInt(ReadInt(root, "regH"), 0, kPzlMaxScore);
  h.regCg = ClampInt(ReadInt(root, "regCg"), 0, h.pieceAmount);
  h.regSc = ClampInt(ReadInt(root, "regSc"), 0, kPzlMaxScore);
  h.regPf = ClampInt(ReadInt(root, "regPf"), 0, kPzlMaxScore);
  h.regBr = ReadInt(root, "regBr");
  h.regF = ReadInt(root, "regF");
  h.regGVN = Flag(ReadInt(root, "regGVN"));
  h.regGVN2 = Flag(ReadInt(root, "regGVN2"));
  h.regFastGlue = ClampInt(ReadInt(root, "regFastGlue"), 0, h.regCg);
  h.regFinishP = ReadInt(root, "regFinishP");
  h.regRes = ReadInt(root, "regRes");
  const int cstr = ReadInt(root, "cstr");
  h.cstr = cstr < 0 || cstr >= kPzlMaxGroup ? 0 : cstr;  // the play field raises it to its largest group
}

void ReadPieces(const pugi::xml_node& root, PZL_FILE& file) {
  const PZL_HEADER& h = file.header;
  std::unordered_map<int, int> turnsOfGroup;
  for (pugi::xml_node n = root.first_child(); n && static_cast<int>(file.pieces.size()) < h.pieceAmount;
       n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    PZL_PIECE p;
    p.posx = ReadDouble(n, "posx");
    p.posy = ReadDouble(n, "posy");
    if (!std::isfinite(p.posx) || !std::isfinite(p.posy)) Refuse("a piece's position is not finite");
    p.trt = ReadInRange(n, "trt", 0, 3);
    if (!h.rt) p.trt = 0;  // without rotation no piece is turned
    p.nstr = ReadInRange(n, "nstr", 0, kPzlMaxGroup - 1);
    p.bk = Flag(ReadInt(n, "BK"));
    if (p.nstr != 0) {
      // A group is one rigid body: all its pieces lie turned alike.
      const auto seen = turnsOfGroup.emplace(p.nstr, p.trt);
      if (!seen.second && seen.first->second != p.trt) Refuse("the pieces of one group are turned differently");
    }
    file.pieces.push_back(p);
  }
  // A puzzle saved before its cut (the cut preview) has no pieces yet: it resumes with a fresh deal.
  if (!file.pieces.empty() && static_cast<int>(file.pieces.size()) != h.pieceAmount)
    Refuse("the file holds " + std::to_string(file.pieces.size()) + " of its " + std::to_string(h.pieceAmount) +
           " pieces");
}

// Enough digits that the value reads back exactly: 9 for what the game holds as a float (positions, regT),
// 17 for a double (regTa). A shorter "%g" would move every piece of a resumed puzzle a little.
std::string Number(double v, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
  return buffer;
}
std::string Float(double v) { return Number(v, 9); }
std::string Double(double v) { return Number(v, 17); }

}  // namespace

bool IsPlainAssetName(const std::string& name) {
  if (name.empty() || name.size() > kPzlMaxNameBytes) return false;
  if (name.front() == '/' || name.find("..") != std::string::npos) return false;
  return name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

bool ParsePzl(const char* text, size_t size, const std::vector<std::string>& allowedPacks, bool headerOnly,
              PZL_FILE& out, std::string& why) {
  out = PZL_FILE();
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text, size, pugi::parse_default, pugi::encoding_auto);
  if (!parsed) {
    why = std::string("not a readable XML document (") + parsed.description() + ")";
    return false;
  }
  const pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "Save") != 0) {
    why = "not a saved puzzle (no \"Save\" element)";
    return false;
  }
  try {
    ReadHeader(root, allowedPacks, out.header);
    if (!headerOnly) ReadPieces(root, out);
  } catch (const REFUSAL& r) {
    why = r.why;
    return false;
  }
  return true;
}

std::string PzlToText(const PZL_FILE& file) {
  const PZL_HEADER& h = file.header;
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Save");
  auto text = [&root](const char* name, const std::string& v) { root.append_attribute(name) = v.c_str(); };
  auto whole = [&root](const char* name, int v) { root.append_attribute(name) = std::to_string(v).c_str(); };
  auto flag = [&root](const char* name, bool v) { root.append_attribute(name) = v ? "true" : "false"; };
  text("ImgAdr", h.imgAdr);
  text("ImgSmAdr", h.imgSmAdr);
  whole("piece_amount", h.pieceAmount);
  text("ImgPkAdr", h.imgPkAdr);
  text("ImgPss", "7391");
  whole("Min", h.Min);
  whole("distort", h.distort);
  whole("typeborder", h.typeborder);
  flag("fly", h.fly);
  flag("frame", h.frame);
  text("regT", Float(h.regT));
  text("regTa", Double(h.regTa));
  whole("regH", h.regH);
  whole("regCg", h.regCg);
  whole("regSc", h.regSc);
  whole("regPf", h.regPf);
  whole("regBr", h.regBr);
  whole("regF", h.regF);
  flag("rt", h.rt);
  whole("regGVN", h.regGVN);
  whole("regGVN2", h.regGVN2);
  whole("regFastGlue", h.regFastGlue);
  whole("regFinishP", h.regFinishP);
  whole("regRes", h.regRes);
  whole("cstr", h.cstr);
  for (const PZL_PIECE& p : file.pieces) {
    pugi::xml_node n = root.append_child("Piece");
    n.append_attribute("posx") = Float(p.posx).c_str();
    n.append_attribute("posy") = Float(p.posy).c_str();
    n.append_attribute("trt") = std::to_string(p.trt).c_str();
    n.append_attribute("nstr") = std::to_string(p.nstr).c_str();
    n.append_attribute("BK") = std::to_string(p.bk).c_str();
  }
  std::ostringstream out;
  doc.save(out, "\t");
  return out.str();
}

}  // namespace GAME
