/*
 * Converts entries to and from their fixed-length on-disk records and builds or reads the 100-slot
 * record file. each_text_field fixes one field order, which both put and take walk, so encoding
 * and decoding always agree on where each field lies; the 16-bit file count follows the last text
 * field. encode_record_file concatenates every slot's record. read_record_file fills the table one
 * record at a time through a single reused buffer.
 */
#include "core/record_file.h"

#include "code_page/code_page.h"

namespace corvane {

namespace {

template <std::size_t N>
void put(std::string& out, const FixedText<N>& field) {
  std::string bytes = to_code_page(field.padded());
  // resize pads a short field with blanks and cuts one whose code-page bytes run past N, so each
  // field takes exactly N bytes and every record keeps kRecordLength.
  bytes.resize(N, ' ');
  out += bytes;
}

// Decodes the next field through `scratch`, so that a loaded table keeps its fields' storage.
template <std::size_t N>
void take(std::string_view& in, FixedText<N>& field, std::string& scratch) {
  from_code_page(in.substr(0, N), scratch);
  field.assign_raw(scratch);
  // Advancing the view moves the next take to the following field; this works only while
  // each_text_field visits fields in the same order put wrote them.
  in.remove_prefix(N);
}

// Applies `op` to every text field in record order.
template <class Record, class Op>
void each_text_field(Record& entry, Op op) {
  op(entry.title);
  op(entry.description);
  op(entry.fullpath);
  op(entry.apppath);
  op(entry.elffile);
  op(entry.iconsys);
  op(entry.iconfile);
  for (auto& file : entry.files) op(file);
}

}  // namespace

std::string encode_record(const app_rec& entry) {
  std::string out;
  out.reserve(kRecordLength);
  each_text_field(entry, [&out](const auto& field) { put(out, field); });
  // The count goes out as 16 bits, low byte first: nfiles 300 (0x012C) is written as 0x2C then
  // 0x01.
  const auto count = static_cast<std::uint16_t>(entry.nfiles);
  out += static_cast<char>(count & 0xFF);
  out += static_cast<char>(count >> 8);
  return out;
}

void decode_record(std::string_view record, app_rec& entry) {
  std::string padded;
  if (record.size() < kRecordLength) {  // a short record reads as if padded with zero bytes
    padded.assign(record);
    padded.resize(kRecordLength, '\0');
    record = padded;
  }
  std::string_view bytes = record;
  std::string scratch;
  each_text_field(entry, [&bytes, &scratch](auto& field) { take(bytes, field, scratch); });
  const auto low = static_cast<unsigned char>(bytes[0]);
  const auto high = static_cast<unsigned char>(bytes[1]);
  // Reassembles the two bytes low first, so 0x2C, 0x01 gives 300; a value above 32767 comes back
  // negative through the signed 16-bit cast.
  entry.nfiles = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

app_rec decode_record(std::string_view record) {
  app_rec entry;
  decode_record(record, entry);
  return entry;
}

std::string encode_record_file(const Project& project) {
  std::string out;
  out.reserve(kRecordFileLength);
  for (int slot = 0; slot < kSavedEntries; ++slot) out += encode_record(project.rec[slot]);
  return out;
}

FileStatus read_record_file(InputFile& file, Project& project) {
  // One buffer sized to a record serves every slot; each read must fill it completely or return a
  // status.
  std::string record(kRecordLength, '\0');
  for (int slot = 0; slot < kSavedEntries; ++slot) {
    // A status that holds a value ends the loop at that slot, with the slots before it already
    // replaced and the rest untouched.
    if (FileStatus status = file.read(record.data(), record.size())) return status;
    decode_record(record, project.rec[slot]);
  }
  return std::nullopt;
}

}  // namespace corvane
