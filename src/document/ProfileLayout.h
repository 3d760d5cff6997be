// Where every field of a profile image lives. A profile is a fixed image;
// nothing in it is parsed, every field is addressed by these constants.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tembrel {

// This is 0x12DC, where the last additional part ends: 0x1256 + 134. Leading bytes, parameters,
// routing cells and block parts together cover each byte of the image exactly once, so changing a
// single offset or length leaves a gap or an overlap.
inline constexpr std::size_t ProfileImageSize = 4828;

using ProfileImage = std::array<std::uint8_t, ProfileImageSize>;

// The four leading bytes are neither shown nor changed.
inline constexpr std::size_t LeadingBytesOffset = 0;
// The first parameter, Version1, follows directly at 0x0004.
inline constexpr std::size_t LeadingBytesLength = 4;

// Offsets of the single-byte parameters, named as the editor's labels name them.
namespace Offset {
// The first run of parameters fills 0x0004 to 0x0018 without a gap; the first data block starts
// right behind it at 0x0019.
inline constexpr std::size_t Version1 = 0x0004;
inline constexpr std::size_t Version2 = 0x0005;
inline constexpr std::size_t ProfileSize1 = 0x0006;
inline constexpr std::size_t ProfileSize2 = 0x0007;
// This byte and the five after it are the switches of block kinds 0 to 5, in the same order.
inline constexpr std::size_t AcousticCompensation_TX_8 = 0x0008;
inline constexpr std::size_t AcousticCompensation_TX_16 = 0x0009;
inline constexpr std::size_t AcousticCompensation_RX_8 = 0x000A;
inline constexpr std::size_t AcousticCompensation_RX_16 = 0x000B;
inline constexpr std::size_t AcousticCompensation_RX_44_1 = 0x000C;
inline constexpr std::size_t AcousticCompensation_RX_48 = 0x000D;
// This byte and the four after it are the switches of block kinds 8 to 12, but not in kind order:
// here RX comes before TX and the echo canceller before noise reduction, the reverse of their rows
// in BlockLayouts.
inline constexpr std::size_t DRC = 0x000E;
inline constexpr std::size_t DRC_VoiceCall_RX = 0x000F;
inline constexpr std::size_t DRC_VoiceCall_TX = 0x0010;
inline constexpr std::size_t EnhancedEchoCanceller = 0x0011;
inline constexpr std::size_t NoiseReduction = 0x0012;
inline constexpr std::size_t WhiningNoiseFilter = 0x0013;
inline constexpr std::size_t CTM = 0x0014;
inline constexpr std::size_t AccessoryType = 0x0015;
inline constexpr std::size_t BT_PCM_SampleRates = 0x0016;
inline constexpr std::size_t BT_PCM_Stereo = 0x0017;
inline constexpr std::size_t Dummy01 = 0x0018;
// The jump from 0x0018 spans the main parts of eleven blocks. The last of them in the file,
// NoiseReduction, ends just before this byte: 0x0AE1 + 12 = 0x0AED.
inline constexpr std::size_t SWAP_TX1_TX2 = 0x0AED;
inline constexpr std::size_t CCO_OUTV = 0x0AEE;
inline constexpr std::size_t SWAP_RX1_RX2 = 0x0AEF;
inline constexpr std::size_t TX2_HPEN = 0x0AF0;
inline constexpr std::size_t TX1_HPEN = 0x0AF1;
inline constexpr std::size_t HIFI_ALOOP = 0x0AF2;
// From here to RXVOL1 number 2 comes before number 1, while STPGA1 and STPGA2 further down run the
// other way, so an offset cannot be worked out from the number in a name.
inline constexpr std::size_t TXPGA2 = 0x0AF3;
inline constexpr std::size_t TXPGA1 = 0x0AF4;
inline constexpr std::size_t RXPGA2 = 0x0AF5;
inline constexpr std::size_t RXPGA1 = 0x0AF6;
inline constexpr std::size_t RXVOL2 = 0x0AF7;
inline constexpr std::size_t RXVOL1 = 0x0AF8;
inline constexpr std::size_t TXGC = 0x0AF9;
inline constexpr std::size_t MIC1_TXGAIN = 0x0AFA;
// The three AUXI gains are not neighbours: two other bytes follow the first, and then 3 comes
// before 2.
inline constexpr std::size_t AUXI1_TXGAIN = 0x0AFB;
inline constexpr std::size_t TX1MUX_SEL = 0x0AFC;
inline constexpr std::size_t TX2MUX_SEL = 0x0AFD;
inline constexpr std::size_t AUXI3_TXGAIN = 0x0AFE;
inline constexpr std::size_t AUXI2_TXGAIN = 0x0AFF;
inline constexpr std::size_t STPGA1 = 0x0B00;
inline constexpr std::size_t STPGA2 = 0x0B01;
inline constexpr std::size_t ST_ON = 0x0B02;
inline constexpr std::size_t PCMJITTER = 0x0B03;
inline constexpr std::size_t PCM_LSBVALID = 0x0B04;
inline constexpr std::size_t PCMO_TRISTATE = 0x0B05;
inline constexpr std::size_t PCM_SWAP = 0x0B06;
inline constexpr std::size_t PCM_LOOP = 0x0B07;
inline constexpr std::size_t PCMDELAY = 0x0B08;
// The bytes from 0x0B09 to 0x0B15 are routing cells. This one and RX2_ADD lie among the mixer
// cells but belong to no table, which is why they are listed as parameters.
inline constexpr std::size_t RX1_ADD = 0x0B16;
inline constexpr std::size_t RX2_ADD = 0x0B19;
// Routing cells fill the bytes from 0x0B1A to 0x0B20 before this one.
inline constexpr std::size_t POWER_ON = 0x0B21;
// This byte and the next are the switches of block kinds 6 and 7, whose main parts bear the same
// names and begin right after them at 0x0B24.
inline constexpr std::size_t UNKNOWN_02 = 0x0B22;
inline constexpr std::size_t UNKNOWN_03 = 0x0B23;
}  // namespace Offset

// The member shares its name with the namespace above, yet Offset::Version1 in the table still
// means the constant. The table's size is written out: a row too many does not compile, while a
// row too few leaves an entry with a null name and offset 0.
struct ParameterField {
    const char* Name;
    std::size_t Offset;
};

// Every single-byte parameter of the image, header bytes included, in file order.
inline constexpr std::array<ParameterField, 54> ParameterFields{{
    {"Version1", Offset::Version1},
    {"Version2", Offset::Version2},
    {"ProfileSize1", Offset::ProfileSize1},
    {"ProfileSize2", Offset::ProfileSize2},
    {"AcousticCompensation_TX_8", Offset::AcousticCompensation_TX_8},
    {"AcousticCompensation_TX_16", Offset::AcousticCompensation_TX_16},
    {"AcousticCompensation_RX_8", Offset::AcousticCompensation_RX_8},
    {"AcousticCompensation_RX_16", Offset::AcousticCompensation_RX_16},
    {"AcousticCompensation_RX_44_1", Offset::AcousticCompensation_RX_44_1},
    {"AcousticCompensation_RX_48", Offset::AcousticCompensation_RX_48},
    {"DRC", Offset::DRC},
    {"DRC_VoiceCall_RX", Offset::DRC_VoiceCall_RX},
    {"DRC_VoiceCall_TX", Offset::DRC_VoiceCall_TX},
    {"EnhancedEchoCanceller", Offset::EnhancedEchoCanceller},
    {"NoiseReduction", Offset::NoiseReduction},
    {"WhiningNoiseFilter", Offset::WhiningNoiseFilter},
    {"CTM", Offset::CTM},
    {"AccessoryType", Offset::AccessoryType},
    {"BT_PCM_SampleRates", Offset::BT_PCM_SampleRates},
    {"BT_PCM_Stereo", Offset::BT_PCM_Stereo},
    {"Dummy01", Offset::Dummy01},
    {"SWAP_TX1_TX2", Offset::SWAP_TX1_TX2},
    {"CCO_OUTV", Offset::CCO_OUTV},
    {"SWAP_RX1_RX2", Offset::SWAP_RX1_RX2},
    {"TX2_HPEN", Offset::TX2_HPEN},
    {"TX1_HPEN", Offset::TX1_HPEN},
    {"HIFI_ALOOP", Offset::HIFI_ALOOP},
    {"TXPGA2", Offset::TXPGA2},
    {"TXPGA1", Offset::TXPGA1},
    {"RXPGA2", Offset::RXPGA2},
    {"RXPGA1", Offset::RXPGA1},
    {"RXVOL2", Offset::RXVOL2},
    {"RXVOL1", Offset::RXVOL1},
    {"TXGC", Offset::TXGC},
    {"MIC1_TXGAIN", Offset::MIC1_TXGAIN},
    {"AUXI1_TXGAIN", Offset::AUXI1_TXGAIN},
    {"TX1MUX_SEL", Offset::TX1MUX_SEL},
    {"TX2MUX_SEL", Offset::TX2MUX_SEL},
    {"AUXI3_TXGAIN", Offset::AUXI3_TXGAIN},
    {"AUXI2_TXGAIN", Offset::AUXI2_TXGAIN},
    {"STPGA1", Offset::STPGA1},
    {"STPGA2", Offset::STPGA2},
    {"ST_ON", Offset::ST_ON},
    {"PCMJITTER", Offset::PCMJITTER},
    {"PCM_LSBVALID", Offset::PCM_LSBVALID},
    {"PCMO_TRISTATE", Offset::PCMO_TRISTATE},
    {"PCM_SWAP", Offset::PCM_SWAP},
    {"PCM_LOOP", Offset::PCM_LOOP},
    {"PCMDELAY", Offset::PCMDELAY},
    {"RX1_ADD", Offset::RX1_ADD},
    {"RX2_ADD", Offset::RX2_ADD},
    {"POWER_ON", Offset::POWER_ON},
    {"UNKNOWN_02", Offset::UNKNOWN_02},
    {"UNKNOWN_03", Offset::UNKNOWN_03},
}};

// Channel routing. Rows and columns are in the order the grids show them;
// the bytes are not in that order in the file, so each cell has its own offset.
inline constexpr std::array<const char*, 6> ABLRowNames{"AUXO1", "AUXO2", "BEARN", "BEARP", "LINEN", "LINEP"};
// The length of this array is the 3 in the index of ABLCellOffsets. LINEN and INSEL give 4 * 3 + 1
// = 13, the entry 0x0B14.
inline constexpr std::array<const char*, 3> ABLColumnNames{"GAIN", "INSEL", "RXSEL"};
inline constexpr std::array<const char*, 2> MUXRowNames{"MUX1", "MUX2"};
// The order here must match the columns of MUXCellOffsets: MUX2 and INSEL give 1 * 2 + 1 = 3, the
// entry 0x0B1A.
inline constexpr std::array<const char*, 2> MUXColumnNames{"ADD", "INSEL"};

// Entry row * 3 + column of the output table, row by row.
inline constexpr std::array<std::size_t, 18> ABLCellOffsets{
    0x0B20, 0x0B0B, 0x0B09,  // AUXO1: GAIN, INSEL, RXSEL
    0x0B1F, 0x0B0C, 0x0B0A,  // AUXO2
    0x0B1E, 0x0B10, 0x0B0E,  // BEARN
    0x0B1D, 0x0B0F, 0x0B0D,  // BEARP
    0x0B1C, 0x0B14, 0x0B12,  // LINEN
    0x0B1B, 0x0B13, 0x0B11,  // LINEP
};

// Entry row * 2 + column of the mixer table, row by row.
inline constexpr std::array<std::size_t, 4> MUXCellOffsets{
    0x0B15, 0x0B17,  // MUX1: ADD, INSEL
    0x0B18, 0x0B1A,  // MUX2
};

// The thirteen data blocks, indexed by block kind. Kinds 8 to 12 have no
// additional part (offset and length 0).
struct BlockLayout {
    // The same text as the name of the block's switch in ParameterFields, so a name alone does not
    // tell the block from its switch.
    const char* Name;
    std::size_t MainOffset;
    // Counted in bytes. For kinds 0 to 5 each main part ends where the next begins, as 0x0019 +
    // 260 = 0x011D.
    std::size_t MainLength;
    // The additional parts lie back to back in kind order from 0x0F2C to the end of the image. An
    // offset of 0 cannot be a real part, as the leading bytes are there.
    std::size_t AddOffset;
    // Test this for 0 before using the offset, which would otherwise point at the leading bytes.
    std::size_t AddLength;
    // Offset of the single-byte parameter that goes with the block; it lies outside both parts, so
    // copying the parts does not carry it along.
    std::size_t SwitchOffset;
};

// Sizes the table below, where a missing row would compile as one filled with zeros.
inline constexpr int BlockKindCount = 13;

// A row's position is its block kind, so rows must not be sorted by offset. Kind and file order
// differ: kind 11 starts at 0x0AE1, right behind kind 12, which covers 0x0AC1 to 0x0AE0, and kinds
// 6 and 7 have their main parts after those of all the others.
inline constexpr std::array<BlockLayout, BlockKindCount> BlockLayouts{{
    {"AcousticCompensation_TX_8", 0x0019, 260, 0x0F2C, 70, Offset::AcousticCompensation_TX_8},
    {"AcousticCompensation_TX_16", 0x011D, 516, 0x0F72, 134, Offset::AcousticCompensation_TX_16},
    {"AcousticCompensation_RX_8", 0x0321, 260, 0x0FF8, 70, Offset::AcousticCompensation_RX_8},
    {"AcousticCompensation_RX_16", 0x0425, 516, 0x103E, 134, Offset::AcousticCompensation_RX_16},
    {"AcousticCompensation_RX_44_1", 0x0629, 516, 0x10C4, 134, Offset::AcousticCompensation_RX_44_1},
    {"AcousticCompensation_RX_48", 0x082D, 516, 0x114A, 134, Offset::AcousticCompensation_RX_48},
    {"UNKNOWN_02", 0x0B24, 516, 0x11D0, 134, Offset::UNKNOWN_02},
    {"UNKNOWN_03", 0x0D28, 516, 0x1256, 134, Offset::UNKNOWN_03},
    {"DRC", 0x0A31, 48, 0, 0, Offset::DRC},
    {"DRC_VoiceCall_TX", 0x0A61, 48, 0, 0, Offset::DRC_VoiceCall_TX},
    {"DRC_VoiceCall_RX", 0x0A91, 48, 0, 0, Offset::DRC_VoiceCall_RX},
    {"NoiseReduction", 0x0AE1, 12, 0, 0, Offset::NoiseReduction},
    {"EnhancedEchoCanceller", 0x0AC1, 32, 0, 0, Offset::EnhancedEchoCanceller},
}};

}  // namespace tembrel
