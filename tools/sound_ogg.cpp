/*
 * Encodes one or two equally long sample buffers to Ogg Vorbis in memory with libvorbis and
 * libogg, then hands the finished bytes to WriteFileBytes. WriteOggVorbis validates the channel
 * list. Encode emits the three header packets and flushes them onto their own pages, then feeds
 * the samples in 4096-frame chunks, turning each finished block into packets and appending the
 * resulting pages to the output.
 */
#include "tools/sound_ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "tools/stage_files.h"

namespace snd {

namespace {

void AppendPage(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

bool Encode(const std::vector<const Mono*>& channels, float quality, int serial, std::vector<unsigned char>& out) {
  const int nch = int(channels.size());
  vorbis_info vi;
  vorbis_info_init(&vi);
  // On failure only vi has been initialized, so only vi is cleared.
  if (vorbis_encode_init_vbr(&vi, nch, kRate, quality) != 0) {
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) AppendPage(out, page);

  // The length is taken from channel 0; WriteOggVorbis has already checked that the other channel
  // matches.
  const size_t total = channels[0]->size();
  const size_t chunk = 4096;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // n becomes 0 once every sample has been submitted, and that zero-length write signals end of
    // stream.
    size_t n = std::min(chunk, total - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
    } else {
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      for (int c = 0; c < nch; ++c)
        for (size_t i = 0; i < n; ++i) buf[c][i] = std::clamp((*channels[c])[pos + i], -1.0f, 1.0f);
      vorbis_analysis_wrote(&vd, int(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) {
          AppendPage(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
    if (n == 0) eos = true;  // everything is out; the last page is flushed below
  }
  while (ogg_stream_flush(&os, &page) != 0) AppendPage(out, page);

  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return true;
}

}  // namespace

bool WriteOggVorbis(const std::string& path, const std::vector<const Mono*>& channels, float quality, int serial) {
  // Only mono and stereo are accepted. A null channel or a length mismatch is rejected before any
  // encoding starts.
  if (channels.empty() || channels.size() > 2) return false;
  for (const Mono* c : channels)
    if (!c || c->size() != channels[0]->size()) return false;
  std::vector<unsigned char> bytes;
  if (!Encode(channels, quality, serial, bytes)) return false;
  return WriteFileBytes(path, bytes);
}

}  // namespace snd
