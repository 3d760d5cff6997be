/*
 * Describes the value fields of the parameter pages as constant data: which control stands beside
 * a field, the slider's range and start, the captions, and the group, column and line.
 * TParameterPages walks the table to create, place and fill its controls, and keeps its own array
 * of controls in the same order, so one index serves both. ParameterRowIndex turns a field into
 * that index. A compile-time check ties the rows to the field catalogue, so a forgotten or doubled
 * field stops the build instead of failing at run time.
 */
#include "ui/main/ParameterTable.h"

#include "core/profile/FieldCatalogue.h"

namespace tembrel {

namespace {

// Short names that keep the rows below readable, local to this file. None gives the row a value
// field and no partner.
constexpr FieldPartner None = FieldPartner::None;
constexpr FieldPartner Slider = FieldPartner::Slider;
// The reversed rows start at 7, the upper end of their range 0 - 7, where the plain sliders start
// at 0.
constexpr FieldPartner Reversed = FieldPartner::ReversedSlider;
// On the rows of the data blocks this box is also the control from which Tab goes on to the
// block's selector.
constexpr FieldPartner Check = FieldPartner::CheckBox;
// CreateRowControls makes no partner for this kind. Two rows share one list, which
// CreateVerSizeLists makes, as Version1 and Version2 do.
constexpr FieldPartner List = FieldPartner::List;

// Text beside the check box; rows with "" there get a box without text.
constexpr const char* OnOff = "вкл/выкл";

using G = ParameterGroup;

}  // namespace

constexpr std::array<ParameterRow, FieldCount> ParameterRows{{
    // "Основные настройки"
    {FieldId::RXVOL1, "RXVOL1", "Правый канал [RXVOL1]:", Reversed, 7, 7, "", G::RXVOL, 0, 1},
    {FieldId::RXVOL2, "RXVOL2", "Левый канал [RXVOL2]:", Reversed, 7, 7, "", G::RXVOL, 0, 0},
    {FieldId::SWAP_RX1_RX2, "SWAP_RX1_RX2", "[SWAP_RX1_RX2]:", Check, 0, 0, OnOff, G::SWAP, 0, 0},
    {FieldId::SWAP_TX1_TX2, "SWAP_TX1_TX2", "[SWAP_TX1_TX2]:", Check, 0, 0, OnOff, G::SWAP, 0, 1},
    {FieldId::RX1_ADD, "RX1_ADD", "[RX1_ADD]:", Check, 0, 0, OnOff, G::RX, 0, 0},
    {FieldId::RX2_ADD, "RX2_ADD", "[RX2_ADD]:", Check, 0, 0, OnOff, G::RX, 0, 1},
    {FieldId::RXPGA1, "RXPGA1", "[RXPGA1 (0-14)]:", Slider, 12, 0, "", G::RX, 0, 3},
    {FieldId::RXPGA2, "RXPGA2", "[RXPGA2 (0-14)]:", Slider, 12, 0, "", G::RX, 0, 2},
    {FieldId::TX1_HPEN, "TX1_HPEN", "[TX1_HPEN]:", Check, 0, 0, "", G::TX, 0, 0},
    {FieldId::TX2_HPEN, "TX2_HPEN", "[TX2_HPEN]:", Check, 0, 0, "", G::TX, 0, 1},
    {FieldId::TX1MUX_SEL, "TX1MUX_SEL", "[TX1MUX_SEL]:", Check, 0, 0, "", G::TX, 1, 0},
    {FieldId::TX2MUX_SEL, "TX2MUX_SEL", "[TX2MUX_SEL]:", Check, 0, 0, "", G::TX, 1, 1},
    {FieldId::TXPGA1, "TXPGA1", "[TXPGA1 (0-7)]:", Slider, 7, 0, "", G::TX, 0, 3},
    {FieldId::TXPGA2, "TXPGA2", "[TXPGA2 (0-7)]:", Slider, 7, 0, "", G::TX, 0, 2},
    {FieldId::TXGC, "TXGC", "[TXGC]:", Slider, 2, 0, "", G::TX, 0, 4},
    {FieldId::AUXI1_TXGAIN, "AUXI1_TXGAIN", "[AUXI1_TXGAIN]:", Slider, 4, 0, "", G::AUXI_MIC, 0, 0},
    {FieldId::AUXI2_TXGAIN, "AUXI2_TXGAIN", "[AUXI2_TXGAIN]:", Slider, 4, 0, "", G::AUXI_MIC, 0, 1},
    {FieldId::AUXI3_TXGAIN, "AUXI3_TXGAIN", "[AUXI3_TXGAIN]:", Slider, 4, 0, "", G::AUXI_MIC, 0, 2},
    {FieldId::MIC1_TXGAIN, "MIC1_TXGAIN", "[MIC1_TXGAIN]:", Slider, 4, 0, "", G::AUXI_MIC, 0, 3},
    {FieldId::ST_ON, "ST_ON", "[ST_ON]:", Check, 0, 0, OnOff, G::ST, 0, 0},
    {FieldId::STPGA1, "STPGA1", "[STPGA1]:", Slider, 3, 0, "", G::ST, 0, 1},
    {FieldId::STPGA2, "STPGA2", "[STPGA2]:", Slider, 3, 0, "", G::ST, 0, 2},

    // "АЧХ, фильтры": the switches of the data blocks, one line per block in block order
    {FieldId::AcousticCompensation_TX_8, "AC_TX_8", "[AcousticCompensation_TX_8]:", Check, 0, 0, "", G::AC, 0, 0},
    {FieldId::AcousticCompensation_TX_16, "AC_TX_16", "[AcousticCompensation_TX_16]:", Check, 0, 0, "", G::AC, 0, 1},
    {FieldId::AcousticCompensation_RX_8, "AC_RX_8", "[AcousticCompensation_RX_8]:", Check, 0, 0, "", G::AC, 0, 2},
    {FieldId::AcousticCompensation_RX_16, "AC_RX_16", "[AcousticCompensation_RX_16]:", Check, 0, 0, "", G::AC, 0, 3},
    {FieldId::AcousticCompensation_RX_44_1, "AC_RX_44_1", "[AcousticCompensation_RX_44_1]:", Check, 0, 0, "", G::AC,
     0, 4},
    {FieldId::AcousticCompensation_RX_48, "AC_RX_48", "[AcousticCompensation_RX_48]:", Check, 0, 0, "", G::AC, 0, 5},
    {FieldId::UNKNOWN_02, "AC_UNKNOWN_02", "[UNKNOWN_02]:", Check, 0, 0, "", G::AC, 0, 6},
    {FieldId::UNKNOWN_03, "AC_UNKNOWN_03", "[UNKNOWN_03]:", Check, 0, 0, "", G::AC, 0, 7},
    {FieldId::DRC, "DRC", "[DRC]:", Check, 0, 0, "", G::DRCAndOthers, 0, 0},
    {FieldId::DRC_VoiceCall_TX, "DRC_VoiceCall_TX", "[DRC_VoiceCall_TX]:", Check, 0, 0, "", G::DRCAndOthers, 0, 1},
    {FieldId::DRC_VoiceCall_RX, "DRC_VoiceCall_RX", "[DRC_VoiceCall_RX]:", Check, 0, 0, "", G::DRCAndOthers, 0, 2},
    {FieldId::NoiseReduction, "NoiseReduction", "[NoiseReduction]:", Check, 0, 0, "", G::DRCAndOthers, 0, 3},
    {FieldId::EnhancedEchoCanceller, "EnhancedEchoCanceller", "[EnhancedEchoCanceller]:", Check, 0, 0, "",
     G::DRCAndOthers, 0, 4},
    {FieldId::WhiningNoiseFilter, "WhiningNoiseFilter", "[WhiningNoiseFilter]:", Check, 0, 0, "", G::DRCAndOthers, 0,
     5},

    // "Параметры каналов и др.", after the routing grids
    {FieldId::PCM_LOOP, "PCM_LOOP", "[PCM_LOOP]:", None, 0, 0, "", G::PCM, 0, 0},
    {FieldId::PCM_LSBVALID, "PCM_LSBVALID", "[PCM_LSBVALID]:", None, 0, 0, "", G::PCM, 1, 0},
    {FieldId::PCM_SWAP, "PCM_SWAP", "[PCM_SWAP]:", None, 0, 0, "", G::PCM, 0, 1},
    {FieldId::PCMDELAY, "PCMDELAY", "[PCMDELAY]:", None, 0, 0, "", G::PCM, 1, 1},
    {FieldId::PCMJITTER, "PCMJITTER", "[PCMJITTER]:", None, 0, 0, "", G::PCM, 0, 2},
    {FieldId::PCMO_TRISTATE, "PCMO_TRISTATE", "[PCMO_TRISTATE]:", None, 0, 0, "", G::PCM, 1, 2},
    {FieldId::BT_PCM_SampleRates, "BT_PCM_SampleRates", "[BT_PCM_SampleRates]:", None, 0, 0, "", G::PCM, 0, 3},
    {FieldId::BT_PCM_Stereo, "BT_PCM_Stereo", "[BT_PCM_Stereo]:", None, 0, 0, "", G::PCM, 1, 3},
    {FieldId::Version1, "Version1", "[Version]:", List, 0, 0, "", G::Others, 0, 0},
    {FieldId::Version2, "Version2", "", List, 0, 0, "", G::Others, 1, 0},
    {FieldId::ProfileSize1, "ProfileSize1", "[ProfileSize]:", List, 0, 0, "", G::Others, 0, 1},
    {FieldId::ProfileSize2, "ProfileSize2", "", List, 0, 0, "", G::Others, 1, 1},
    {FieldId::AccessoryType, "AccessoryType", "[AccessoryType]:", None, 0, 0, "", G::Others, 0, 2},
    {FieldId::CCO_OUTV, "CCO_OUTV", "[CCO_OUTV]:", None, 0, 0, "", G::Others, 0, 3},
    {FieldId::CTM, "CTM", "[CTM]:", None, 0, 0, "", G::Others, 0, 4},
    {FieldId::Dummy01, "Dummy01", "[Dummy01]:", None, 0, 0, "", G::Others, 0, 5},
    {FieldId::HIFI_ALOOP, "HIFI_ALOOP", "[HIFI_ALOOP]:", None, 0, 0, "", G::Others, 0, 6},
    {FieldId::POWER_ON, "POWER_ON", "[POWER_ON]:", None, 0, 0, "", G::Others, 0, 7},
}};

namespace {

// Each field of the catalogue has its row, so none is left out of the pages.
constexpr bool EveryFieldOnce() {
    for (const FieldRow& field : FieldCatalogue) {
        int rows = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const ParameterRow& row : ParameterRows) rows += row.Field == field.Id;
        // Catches both mistakes: if a copied row kept PCM_LOOP where PCM_SWAP belongs, PCM_LOOP
        // would count 2 and PCM_SWAP 0, and either one fails the check.
        if (rows != 1) return false;
    }
    return true;
}
// Evaluated by the compiler, which is why the table and the check are constexpr; nothing runs at
// startup.
static_assert(EveryFieldOnce(), "one parameter row per field");

}  // namespace

// Finds the row by search, so rows may be moved without renumbering: RXVOL1 gives 0, RXVOL2 gives
// 1. The index fits ParameterRows and the Parameters array of TParameterPages alike.
int ParameterRowIndex(FieldId field) {
    for (std::size_t i = 0; i < ParameterRows.size(); ++i)
        if (ParameterRows[i].Field == field) return static_cast<int>(i);
    // Parameter() uses the result as an array index without testing it, so it relies on the check
    // above keeping this line out of reach.
    return -1;  // not reached: every field has its row
}

}  // namespace tembrel
