// The single-byte parameters of a profile image: one row per field, in file
// order. A field holds any byte; what a value means is the phone's business,
// so the core knows a field by its name and its offset alone.
#pragma once

#include <iterator>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/profile/CatalogueRows.h"

namespace tembrel {

// Each enumerator's value is its row index in FieldCatalogue, since FieldRowOf indexes the table
// with it. A new field therefore goes at the same place in both lists, and no enumerator may be
// given an explicit value that breaks the sequence.
enum class FieldId {
    Version1,
    Version2,
    ProfileSize1,
    ProfileSize2,
    AcousticCompensation_TX_8,
    AcousticCompensation_TX_16,
    AcousticCompensation_RX_8,
    AcousticCompensation_RX_16,
    AcousticCompensation_RX_44_1,
    AcousticCompensation_RX_48,
    DRC,
    // RX stands before TX here, while BlockKind lists TX first. The two enums cannot be converted
    // by arithmetic; the Switch column of BlockCatalogue links them.
    DRC_VoiceCall_RX,
    DRC_VoiceCall_TX,
    EnhancedEchoCanceller,
    NoiseReduction,
    WhiningNoiseFilter,
    CTM,
    AccessoryType,
    BT_PCM_SampleRates,
    BT_PCM_Stereo,
    Dummy01,
    // The offsets jump here: Dummy01 is at 0x0018 and this field at 0x0AED, directly behind the
    // NoiseReduction block (0x0AE1 plus 12 bytes). The main parts of eleven block kinds fill the
    // space between.
    SWAP_TX1_TX2,
    CCO_OUTV,
    SWAP_RX1_RX2,
    TX2_HPEN,
    TX1_HPEN,
    HIFI_ALOOP,
    TXPGA2,
    TXPGA1,
    RXPGA2,
    RXPGA1,
    RXVOL2,
    RXVOL1,
    TXGC,
    MIC1_TXGAIN,
    AUXI1_TXGAIN,
    TX1MUX_SEL,
    TX2MUX_SEL,
    AUXI3_TXGAIN,
    AUXI2_TXGAIN,
    STPGA1,
    STPGA2,
    ST_ON,
    PCMJITTER,
    PCM_LSBVALID,
    PCMO_TRISTATE,
    PCM_SWAP,
    PCM_LOOP,
    PCMDELAY,
    // From here on the offsets have gaps (0x0B08, then 0x0B16, 0x0B19 and 0x0B21), so an offset
    // has to come from the table and not from counting fields.
    RX1_ADD,
    RX2_ADD,
    POWER_ON,
    UNKNOWN_02,
    // The row count check below names this enumerator as the last one; a field added after it has
    // to take its place there.
    UNKNOWN_03,
};

// Id repeats the row's own index, which is what allows a misplaced row to be detected at compile
// time.
struct FieldRow {
    FieldId Id;
    const char* Name;
    std::size_t Offset;
};

inline constexpr FieldRow FieldCatalogue[] = {
    {FieldId::Version1, "Version1", 0x0004},
    {FieldId::Version2, "Version2", 0x0005},
    {FieldId::ProfileSize1, "ProfileSize1", 0x0006},
    {FieldId::ProfileSize2, "ProfileSize2", 0x0007},
    {FieldId::AcousticCompensation_TX_8, "AcousticCompensation_TX_8", 0x0008},
    {FieldId::AcousticCompensation_TX_16, "AcousticCompensation_TX_16", 0x0009},
    {FieldId::AcousticCompensation_RX_8, "AcousticCompensation_RX_8", 0x000A},
    {FieldId::AcousticCompensation_RX_16, "AcousticCompensation_RX_16", 0x000B},
    {FieldId::AcousticCompensation_RX_44_1, "AcousticCompensation_RX_44_1", 0x000C},
    {FieldId::AcousticCompensation_RX_48, "AcousticCompensation_RX_48", 0x000D},
    {FieldId::DRC, "DRC", 0x000E},
    {FieldId::DRC_VoiceCall_RX, "DRC_VoiceCall_RX", 0x000F},
    {FieldId::DRC_VoiceCall_TX, "DRC_VoiceCall_TX", 0x0010},
    {FieldId::EnhancedEchoCanceller, "EnhancedEchoCanceller", 0x0011},
    {FieldId::NoiseReduction, "NoiseReduction", 0x0012},
    {FieldId::WhiningNoiseFilter, "WhiningNoiseFilter", 0x0013},
    {FieldId::CTM, "CTM", 0x0014},
    {FieldId::AccessoryType, "AccessoryType", 0x0015},
    {FieldId::BT_PCM_SampleRates, "BT_PCM_SampleRates", 0x0016},
    {FieldId::BT_PCM_Stereo, "BT_PCM_Stereo", 0x0017},
    {FieldId::Dummy01, "Dummy01", 0x0018},
    {FieldId::SWAP_TX1_TX2, "SWAP_TX1_TX2", 0x0AED},
    {FieldId::CCO_OUTV, "CCO_OUTV", 0x0AEE},
    {FieldId::SWAP_RX1_RX2, "SWAP_RX1_RX2", 0x0AEF},
    {FieldId::TX2_HPEN, "TX2_HPEN", 0x0AF0},
    {FieldId::TX1_HPEN, "TX1_HPEN", 0x0AF1},
    {FieldId::HIFI_ALOOP, "HIFI_ALOOP", 0x0AF2},
    {FieldId::TXPGA2, "TXPGA2", 0x0AF3},
    {FieldId::TXPGA1, "TXPGA1", 0x0AF4},
    {FieldId::RXPGA2, "RXPGA2", 0x0AF5},
    {FieldId::RXPGA1, "RXPGA1", 0x0AF6},
    {FieldId::RXVOL2, "RXVOL2", 0x0AF7},
    {FieldId::RXVOL1, "RXVOL1", 0x0AF8},
    {FieldId::TXGC, "TXGC", 0x0AF9},
    {FieldId::MIC1_TXGAIN, "MIC1_TXGAIN", 0x0AFA},
    {FieldId::AUXI1_TXGAIN, "AUXI1_TXGAIN", 0x0AFB},
    {FieldId::TX1MUX_SEL, "TX1MUX_SEL", 0x0AFC},
    {FieldId::TX2MUX_SEL, "TX2MUX_SEL", 0x0AFD},
    {FieldId::AUXI3_TXGAIN, "AUXI3_TXGAIN", 0x0AFE},
    {FieldId::AUXI2_TXGAIN, "AUXI2_TXGAIN", 0x0AFF},
    {FieldId::STPGA1, "STPGA1", 0x0B00},
    {FieldId::STPGA2, "STPGA2", 0x0B01},
    {FieldId::ST_ON, "ST_ON", 0x0B02},
    {FieldId::PCMJITTER, "PCMJITTER", 0x0B03},
    {FieldId::PCM_LSBVALID, "PCM_LSBVALID", 0x0B04},
    {FieldId::PCMO_TRISTATE, "PCMO_TRISTATE", 0x0B05},
    {FieldId::PCM_SWAP, "PCM_SWAP", 0x0B06},
    {FieldId::PCM_LOOP, "PCM_LOOP", 0x0B07},
    {FieldId::PCMDELAY, "PCMDELAY", 0x0B08},
    {FieldId::RX1_ADD, "RX1_ADD", 0x0B16},
    {FieldId::RX2_ADD, "RX2_ADD", 0x0B19},
    {FieldId::POWER_ON, "POWER_ON", 0x0B21},
    {FieldId::UNKNOWN_02, "UNKNOWN_02", 0x0B22},
    {FieldId::UNKNOWN_03, "UNKNOWN_03", 0x0B23},
};

inline constexpr int FieldCount = static_cast<int>(std::size(FieldCatalogue));
// UNKNOWN_03 has the value 53, so 54 rows are required. A field added without its row, or a row
// without its field, stops the build.
static_assert(static_cast<int>(FieldId::UNKNOWN_03) + 1 == FieldCount, "one catalogue row per field");

// Guards the indexing below. If the rows of WhiningNoiseFilter (15) and CTM (16) were swapped,
// each would otherwise silently get the other's offset.
static_assert(RowsInKeyOrder(FieldCatalogue, &FieldRow::Id), "the catalogue rows are in the order of FieldId");

// Has no range check at run time: `id` must be one of the enumerators, because a value cast from
// an arbitrary integer could index past the table.
constexpr const FieldRow& FieldRowOf(FieldId id) { return FieldCatalogue[static_cast<std::size_t>(id)]; }
constexpr std::size_t FieldOffset(FieldId id) { return FieldRowOf(id).Offset; }

// The field of that exact name (case-sensitive), or nothing.
inline std::optional<FieldId> FindField(std::string_view name) {
    // Scans the rows in order, comparing text and not pointers.
    return KeyOfName(FieldCatalogue, &FieldRow::Name, &FieldRow::Id, name);
}

}  // namespace tembrel
