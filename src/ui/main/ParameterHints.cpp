// The hints of the value fields, shown on the hint panel when the mouse is
// over a field. Fields of a pair share one text.
#include "ui/main/ParameterTable.h"

namespace tembrel {

namespace {

// Shared by the eight rows below that name it, so a change of wording reaches all of those fields.
// CreateGroups decodes the texts with QString::fromUtf8, so the literals have to reach the program
// as UTF-8.
const char* const WorkingValues01 = "Возможные рабочие значения: 00, 01.";
// The RXVOL sliders stop at 7, so 0F and FF lie outside their range.
const char* const RxVol = "Возможные рабочие значения: 00 - 07, 0F, FF.";
// The numbers are hexadecimal: 0C is 12, the maximum of the RXPGA sliders, so 0E - 10 and 12 lie
// beyond the slider's end.
const char* const RxPga = "Возможные рабочие значения: 00 - 0C, 0E - 10, 12.";
const char* const TxPga = "Возможные рабочие значения: 00 - 07.";
const char* const AuxiGain =
    "AUXI1_TXGAIN, AUXI2_TXGAIN - коэффициенты усиления по левому и правому каналу радио, если установить разные "
    "значения то соответственно баланс каналов нарушится. Параметр, задающий коэффициент усиления входного "
    "драйвера с радио, работает как для заднего динамика, так и для гарнитуры. Увеличение параметра - увеличение "
    "усиления в тракте. Возможные рабочие значения: 00 - 04.";
const char* const StPga = "Возможные рабочие значения: 00 - 03.";
const char* const ProfileSize =
    "Стандартный размер данных профиля - 12 D4. Значение 0D BE встречалось в профиле PHF_2_play нескольких "
    "выпусков одного опубликованного сборника профилей; на телефоне W810 значение 0D BE в этом профиле заметно "
    "снижает фоновый шум.";
const char* const Version =
    "Версия 01 05 - самая распространённая версия формата apf. Версия 01 03 встречалась в профиле PHF_2_play "
    "нескольких выпусков одного опубликованного сборника профилей.";

// The array takes its length from its rows, so a new hint needs no count changed. Order matters
// only if a field were listed twice: the search would stop at the first row.
const struct {
    FieldId Field;
    // Not null in any row, because a null result means that the field has no hint.
    const char* Hint;
} ParameterHints[] = {
    {FieldId::RXVOL1, RxVol},
    {FieldId::RXVOL2, RxVol},
    {FieldId::RXPGA1, RxPga},
    {FieldId::RXPGA2, RxPga},
    {FieldId::TXPGA1, TxPga},
    {FieldId::TXPGA2, TxPga},
    {FieldId::TXGC, "Возможные рабочие значения: 00 - 02."},
    {FieldId::AUXI1_TXGAIN, AuxiGain},
    {FieldId::AUXI2_TXGAIN, AuxiGain},
    {FieldId::MIC1_TXGAIN,
     "MIC1_TXGAIN - коэффициент усиления в микрофонной цепи в [handset_call]. Чем выше значения - тем больше "
     "чувствительность микрофона, и тем лучше Вас будут слышать на удалённой стороне. Задаёт также усиление для "
     "микрофона в профиле [farfield_rec], чем выше значения - тем сильнее будет громкость звукозаписи, но, "
     "естественно, уже при воспроизведении. Возможные рабочие значения: 00, 03, 04, 06."},
    {FieldId::AUXI3_TXGAIN,
     "AUXI3_TXGAIN - чувствительность микрофона гарнитуры [PHF_call]. Чем выше значения - тем больше "
     "чувствительность, хотя громкость наушника гарнитуры в [PHF_call] по прежнему определяется параметром RXVOL1. "
     "Возможные рабочие значения: 00 - 02, 04, 06."},
    {FieldId::STPGA1, StPga},
    {FieldId::STPGA2, StPga},
    {FieldId::PCMO_TRISTATE, WorkingValues01},
    {FieldId::PCMJITTER, WorkingValues01},
    {FieldId::PCM_LSBVALID, WorkingValues01},
    {FieldId::PCM_LOOP, WorkingValues01},
    {FieldId::POWER_ON, WorkingValues01},
    {FieldId::HIFI_ALOOP, WorkingValues01},
    {FieldId::CTM, WorkingValues01},
    {FieldId::AccessoryType, WorkingValues01},
    {FieldId::ProfileSize1, ProfileSize},
    {FieldId::ProfileSize2, ProfileSize},
    {FieldId::Version1, Version},
    {FieldId::Version2, Version},
};

}  // namespace

// Linear search by field, called once per parameter row while CreateGroups builds the pages. The
// result points to a string literal, so the caller neither frees nor copies it to keep it valid.
const char* ParameterHint(FieldId field) {
    for (const auto& entry : ParameterHints)
        if (entry.Field == field) return entry.Hint;
    // A normal result, for instance for DRC or PCM_SWAP: CreateGroups then sets no hint from this
    // table and does not call TakePart for the field.
    return nullptr;
}

}  // namespace tembrel
