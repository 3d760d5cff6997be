#include "ui/main/ParameterTable.h"

#include "document/ProfileLayout.h"

namespace tembrel {

namespace {

constexpr FieldPartner None = FieldPartner::None;
constexpr FieldPartner Slider = FieldPartner::Slider;
constexpr FieldPartner Reversed = FieldPartner::ReversedSlider;
constexpr FieldPartner Check = FieldPartner::CheckBox;
constexpr FieldPartner List = FieldPartner::List;

constexpr const char* OnOff = "вкл/выкл";

using G = ParameterGroup;

}  // namespace

const std::array<ParameterRow, ParameterCount> ParameterRows{{
    // "Основные настройки"
    {"RXVOL1", "Правый канал [RXVOL1]:", Offset::RXVOL1, Reversed, 7, 7, "", G::RXVOL, 0, 1},
    {"RXVOL2", "Левый канал [RXVOL2]:", Offset::RXVOL2, Reversed, 7, 7, "", G::RXVOL, 0, 0},
    {"SWAP_RX1_RX2", "[SWAP_RX1_RX2]:", Offset::SWAP_RX1_RX2, Check, 0, 0, OnOff, G::SWAP, 0, 0},
    {"SWAP_TX1_TX2", "[SWAP_TX1_TX2]:", Offset::SWAP_TX1_TX2, Check, 0, 0, OnOff, G::SWAP, 0, 1},
    {"RX1_ADD", "[RX1_ADD]:", Offset::RX1_ADD, Check, 0, 0, OnOff, G::RX, 0, 0},
    {"RX2_ADD", "[RX2_ADD]:", Offset::RX2_ADD, Check, 0, 0, OnOff, G::RX, 0, 1},
    {"RXPGA1", "[RXPGA1 (0-14)]:", Offset::RXPGA1, Slider, 12, 0, "", G::RX, 0, 3},
    {"RXPGA2", "[RXPGA2 (0-14)]:", Offset::RXPGA2, Slider, 12, 0, "", G::RX, 0, 2},
    {"TX1_HPEN", "[TX1_HPEN]:", Offset::TX1_HPEN, Check, 0, 0, "", G::TX, 0, 0},
    {"TX2_HPEN", "[TX2_HPEN]:", Offset::TX2_HPEN, Check, 0, 0, "", G::TX, 0, 1},
    {"TX1MUX_SEL", "[TX1MUX_SEL]:", Offset::TX1MUX_SEL, Check, 0, 0, "", G::TX, 1, 0},
    {"TX2MUX_SEL", "[TX2MUX_SEL]:", Offset::TX2MUX_SEL, Check, 0, 0, "", G::TX, 1, 1},
    {"TXPGA1", "[TXPGA1 (0-7)]:", Offset::TXPGA1, Slider, 7, 0, "", G::TX, 0, 3},
    {"TXPGA2", "[TXPGA2 (0-7)]:", Offset::TXPGA2, Slider, 7, 0, "", G::TX, 0, 2},
    {"TXGC", "[TXGC]:", Offset::TXGC, Slider, 2, 0, "", G::TX, 0, 4},
    {"AUXI1_TXGAIN", "[AUXI1_TXGAIN]:", Offset::AUXI1_TXGAIN, Slider, 4, 0, "", G::AUXI_MIC, 0, 0},
    {"AUXI2_TXGAIN", "[AUXI2_TXGAIN]:", Offset::AUXI2_TXGAIN, Slider, 4, 0, "", G::AUXI_MIC, 0, 1},
    {"AUXI3_TXGAIN", "[AUXI3_TXGAIN]:", Offset::AUXI3_TXGAIN, Slider, 4, 0, "", G::AUXI_MIC, 0, 2},
    {"MIC1_TXGAIN", "[MIC1_TXGAIN]:", Offset::MIC1_TXGAIN, Slider, 4, 0, "", G::AUXI_MIC, 0, 3},
    {"ST_ON", "[ST_ON]:", Offset::ST_ON, Check, 0, 0, OnOff, G::ST, 0, 0},
    {"STPGA1", "[STPGA1]:", Offset::STPGA1, Slider, 3, 0, "", G::ST, 0, 1},
    {"STPGA2", "[STPGA2]:", Offset::STPGA2, Slider, 3, 0, "", G::ST, 0, 2},

    // "АЧХ, фильтры": the switches of the data blocks, one line per block in block order
    {"AC_TX_8", "[AcousticCompensation_TX_8]:", Offset::AcousticCompensation_TX_8, Check, 0, 0, "", G::AC, 0, 0},
    {"AC_TX_16", "[AcousticCompensation_TX_16]:", Offset::AcousticCompensation_TX_16, Check, 0, 0, "", G::AC, 0, 1},
    {"AC_RX_8", "[AcousticCompensation_RX_8]:", Offset::AcousticCompensation_RX_8, Check, 0, 0, "", G::AC, 0, 2},
    {"AC_RX_16", "[AcousticCompensation_RX_16]:", Offset::AcousticCompensation_RX_16, Check, 0, 0, "", G::AC, 0, 3},
    {"AC_RX_44_1", "[AcousticCompensation_RX_44_1]:", Offset::AcousticCompensation_RX_44_1, Check, 0, 0, "", G::AC,
     0, 4},
    {"AC_RX_48", "[AcousticCompensation_RX_48]:", Offset::AcousticCompensation_RX_48, Check, 0, 0, "", G::AC, 0, 5},
    {"AC_UNKNOWN_02", "[UNKNOWN_02]:", Offset::UNKNOWN_02, Check, 0, 0, "", G::AC, 0, 6},
    {"AC_UNKNOWN_03", "[UNKNOWN_03]:", Offset::UNKNOWN_03, Check, 0, 0, "", G::AC, 0, 7},
    {"DRC", "[DRC]:", Offset::DRC, Check, 0, 0, "", G::DRCAndOthers, 0, 0},
    {"DRC_VoiceCall_TX", "[DRC_VoiceCall_TX]:", Offset::DRC_VoiceCall_TX, Check, 0, 0, "", G::DRCAndOthers, 0, 1},
    {"DRC_VoiceCall_RX", "[DRC_VoiceCall_RX]:", Offset::DRC_VoiceCall_RX, Check, 0, 0, "", G::DRCAndOthers, 0, 2},
    {"NoiseReduction", "[NoiseReduction]:", Offset::NoiseReduction, Check, 0, 0, "", G::DRCAndOthers, 0, 3},
    {"EnhancedEchoCanceller", "[EnhancedEchoCanceller]:", Offset::EnhancedEchoCanceller, Check, 0, 0, "",
     G::DRCAndOthers, 0, 4},
    {"WhiningNoiseFilter", "[WhiningNoiseFilter]:", Offset::WhiningNoiseFilter, Check, 0, 0, "", G::DRCAndOthers, 0,
     5},

    // "Параметры каналов и др.", after the routing grids
    {"PCM_LOOP", "[PCM_LOOP]:", Offset::PCM_LOOP, None, 0, 0, "", G::PCM, 0, 0},
    {"PCM_LSBVALID", "[PCM_LSBVALID]:", Offset::PCM_LSBVALID, None, 0, 0, "", G::PCM, 1, 0},
    {"PCM_SWAP", "[PCM_SWAP]:", Offset::PCM_SWAP, None, 0, 0, "", G::PCM, 0, 1},
    {"PCMDELAY", "[PCMDELAY]:", Offset::PCMDELAY, None, 0, 0, "", G::PCM, 1, 1},
    {"PCMJITTER", "[PCMJITTER]:", Offset::PCMJITTER, None, 0, 0, "", G::PCM, 0, 2},
    {"PCMO_TRISTATE", "[PCMO_TRISTATE]:", Offset::PCMO_TRISTATE, None, 0, 0, "", G::PCM, 1, 2},
    {"BT_PCM_SampleRates", "[BT_PCM_SampleRates]:", Offset::BT_PCM_SampleRates, None, 0, 0, "", G::PCM, 0, 3},
    {"BT_PCM_Stereo", "[BT_PCM_Stereo]:", Offset::BT_PCM_Stereo, None, 0, 0, "", G::PCM, 1, 3},
    {"Version1", "[Version]:", Offset::Version1, List, 0, 0, "", G::Others, 0, 0},
    {"Version2", "", Offset::Version2, List, 0, 0, "", G::Others, 1, 0},
    {"ProfileSize1", "[ProfileSize]:", Offset::ProfileSize1, List, 0, 0, "", G::Others, 0, 1},
    {"ProfileSize2", "", Offset::ProfileSize2, List, 0, 0, "", G::Others, 1, 1},
    {"AccessoryType", "[AccessoryType]:", Offset::AccessoryType, None, 0, 0, "", G::Others, 0, 2},
    {"CCO_OUTV", "[CCO_OUTV]:", Offset::CCO_OUTV, None, 0, 0, "", G::Others, 0, 3},
    {"CTM", "[CTM]:", Offset::CTM, None, 0, 0, "", G::Others, 0, 4},
    {"Dummy01", "[Dummy01]:", Offset::Dummy01, None, 0, 0, "", G::Others, 0, 5},
    {"HIFI_ALOOP", "[HIFI_ALOOP]:", Offset::HIFI_ALOOP, None, 0, 0, "", G::Others, 0, 6},
    {"POWER_ON", "[POWER_ON]:", Offset::POWER_ON, None, 0, 0, "", G::Others, 0, 7},
}};

}  // namespace tembrel
