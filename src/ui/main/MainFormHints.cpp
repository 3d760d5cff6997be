#include "MainFormHints.h"

#include <QHash>
#include <QWidget>

#include "HintPanel.h"

namespace tembrel {

namespace {

struct ControlHint {
    const char* control;
    const char* hint;  // nullptr: shows the hint of an enclosing control, or a copy made below
};

const char* const WorkingValues01 = "Возможные рабочие значения: 00, 01.";

// Every control that takes part in the hint panel, with its own hint.
const ControlHint ControlHints[] = {
    {"PageControl",
     "Используя ползунок можно установить параметр только в некотором отведённом диапазоне, который считается "
     "точно рабочим. Используя чекбокс можно задать параметр только одним из 2-ух значений: 00 (выкл) и 01 (вкл). "
     "Задавая параметр вручную можно установить любое значение от 00 до FF."},
    {"TSBase", nullptr},
    {"GB_RXVOL",
     "RXVOL1, RXVOL2 определяет громкость заднего динамика [farfield_call], [farfield_play], [farfield_ring] или "
     "гарнитуры для [PHF_play], [PHF_ring] в режиме громкоговорящей связи, плеера или вызывного сигнала (но не "
     "радио!). Параметр RXVOL1 (без второго) задаёт также громкость переднего динамика в разговорном состоянии "
     "[handset_call]. Увеличение параметра соответствует уменьшению усиления в тракте."},
    {"HSE_RXVOL2", nullptr},
    {"HSE_RXVOL1", "Возможные рабочие значения: 00 - 07, 0F, FF."},
    {"GB_RX", "Параметры RXPGA2 (левый канал) и RXPGA1 (правый канал) влияют на громкость звука."},
    {"HSE_RXPGA2", "Возможные рабочие значения:"},
    {"HSE_RXPGA1", "Возможные рабочие значения: 00 - 0C, 0E - 10, 12."},
    {"GB_TX", nullptr},
    {"HSE_TXPGA2", nullptr},
    {"HSE_TXPGA1", "Возможные рабочие значения: 00 - 07."},
    {"HSE_TXGC", "Возможные рабочие значения: 00 - 02."},
    {"GB_SWAP",
     "SWAP_RX1_RX2 обменивает выходные каналы (меняет местами левый с правым). Но срабатывает не на всех "
     "телефонах."},
    {"GB_AUXI_MIC",
     "AUXI1_TXGAIN, AUXI2_TXGAIN - коэффициенты усиления канала радио. AUXI3_TXGAIN - чувствительность микрофона "
     "гарнитуры, MIC1_TXGAIN - коэффициент усиления в микрофонной цепи."},
    {"HSE_AUXI1_TXGAIN",
     "AUXI1_TXGAIN, AUXI2_TXGAIN - коэффициенты усиления по левому и правому каналу радио, если установить разные "
     "значения то соответственно баланс каналов нарушится. Параметр, задающий коэффициент усиления входного "
     "драйвера с радио, работает как для заднего динамика, так и для гарнитуры. Увеличение параметра - увеличение "
     "усиления в тракте. Возможные рабочие значения: 00 - 04."},
    {"HSE_AUXI2_TXGAIN", nullptr},
    {"HSE_MIC1_TXGAIN",
     "MIC1_TXGAIN - коэффициент усиления в микрофонной цепи в [handset_call]. Чем выше значения - тем больше "
     "чувствительность микрофона, и тем лучше Вас будут слышать на удалённой стороне. Задаёт также усиление для "
     "микрофона в профиле [farfield_rec], чем выше значения - тем сильнее будет громкость звукозаписи, но, "
     "естественно, уже при воспроизведении. Возможные рабочие значения: 00, 03, 04, 06."},
    {"HSE_AUXI3_TXGAIN",
     "AUXI3_TXGAIN - чувствительность микрофона гарнитуры [PHF_call]. Чем выше значения - тем больше "
     "чувствительность, хотя громкость наушника гарнитуры в [PHF_call] по прежнему определяется параметром RXVOL1. "
     "Возможные рабочие значения: 00 - 02, 04, 06."},
    {"GB_ST", nullptr},
    {"HSE_STPGA1", "Возможные рабочие значения: 00 - 03."},
    {"HSE_STPGA2", nullptr},
    {"TSData", nullptr},
    {"GB_AC", "Параметры аккустической частотной компенсации."},
    {"B_AC_TX_8_Data",
     "Значения AcousticCompensation_TX_8_TD_Data, AcousticCompensation_RX_8_TD_Data отвечают за механизм частотных "
     "компенсаций в режиме телефонного разговора при передаче и приёме данных (т.е. за то, как Вас будут слышать на "
     "удалённой стороне и за то, что будете слышать Вы)."},
    {"B_AC_TX_8_Unknown", nullptr},
    {"B_AC_RX_8_Data", nullptr},
    {"B_AC_RX_8_Unknown", nullptr},
    {"B_AC_RX_44_1_Data",
     "Параметр AcousticCompensation_RX_44_1_TD_Data отвечает за частотную характеристику каналов проигрывателя "
     "(MP3)."},
    {"B_AC_RX_44_1_Unknown", nullptr},
    {"B_AC_RX_48_Data",
     "Параметр AcousticCompensation_RX_48_TD_Data отвечает за частотную характеристику канала синтезатора (midi)."},
    {"B_AC_RX_48_Unknown", nullptr},
    {"GB_DRCAndOthers",
     "DRC (Dynamic Range Compression) - отвечает за сжатие динамического диапазона, NoiseReduction - за подавление "
     "шумов, EnhancedEchoCanceller - эхокомпенсацию."},
    {"B_DRC_Data", "DRC (Dynamic Range Compression) - сжатие динамического диапазона."},
    {"B_EnhancedEchoCanceller_Data", "EnhancedEchoCancellerData - эхокомпенсация."},
    {"B_NoiseReduction_Data", "NoiseReductionData - подавление шумов."},
    {"B_DRC_VoiceCall_RX_Data", nullptr},
    {"B_DRC_VoiceCall_TX_Data",
     "DRC VoiceCall (Dynamic Range Compression in VoiceCall mode) - сжатие динамического диапазона в режиме "
     "голосового вызова."},
    {"BPresets",
     "Эта кнопка открывает панель управления пресетами. В ней можно изменять наименование и описание пресетов, "
     "удалять пресеты, либо создавать новые на основе данных ручной правки."},
    {"TSOthers", nullptr},
    {"GB_Channels",
     "Параметры с \"SEL\" в конце задают номера каналов, которые будут включены, например, телефонный, радио, "
     "проигрыватель с указанием источника вывода звука, т.е. передний, задний динамик, гарнитура со всеми "
     "вариантами комбинаций."},
    {"GB_PCM", nullptr},
    {"HSE_PCMO_TRISTATE", WorkingValues01},
    {"HSE_PCMJITTER", WorkingValues01},
    {"HSE_PCM_LSBVALID", WorkingValues01},
    {"HSE_PCM_LOOP", WorkingValues01},
    {"GB_Others",
     "Параметры Version и ProfileSize отвечают за версию apf и размер его данных. Неверно заданные, они могут "
     "привести аудиопрофиль в нерабочее состояние."},
    {"HSE_POWER_ON", WorkingValues01},
    {"HSE_HIFI_ALOOP", WorkingValues01},
    {"HSE_CTM", WorkingValues01},
    {"HSE_AccessoryType", WorkingValues01},
    {"HSE_ProfileSize1",
     "Стандартный размер данных профиля - 12 D4. Значение 0D BE встречалось в профиле PHF_2_play нескольких "
     "выпусков одного опубликованного сборника профилей; на телефоне W810 значение 0D BE в этом профиле заметно "
     "снижает фоновый шум."},
    {"HSE_Version1",
     "Версия 01 05 - самая распространённая версия формата apf. Версия 01 03 встречалась в профиле PHF_2_play "
     "нескольких выпусков одного опубликованного сборника профилей."},
    {"HSE_Version2", nullptr},
    {"HSE_ProfileSize2", nullptr},
    {"NotePanel",
     "Окно вывода подсказки. Поднесите указатель мыши к любому элементу управления, и если с ним ассоциирована "
     "подсказка, она будет выведена в этом окне."},
};

// Hints shared by a pair of controls, copied at start-up in this order
// (target, source).
const std::pair<const char*, const char*> HintCopies[] = {
    {"HSE_RXVOL2", "HSE_RXVOL1"},
    {"HSE_AUXI2_TXGAIN", "HSE_AUXI1_TXGAIN"},
    {"HSE_RXPGA2", "HSE_RXPGA1"},
    {"HSE_TXPGA2", "HSE_TXPGA1"},
    {"HSE_STPGA2", "HSE_STPGA1"},
    {"B_AC_RX_8_Data", "B_AC_TX_8_Data"},
    {"B_AC_TX_8_Unknown", "B_AC_TX_8_Data"},
    {"B_AC_RX_8_Unknown", "B_AC_RX_8_Data"},
    {"B_AC_RX_44_1_Unknown", "B_AC_RX_44_1_Data"},
    {"B_AC_RX_48_Unknown", "B_AC_RX_48_Data"},
    {"B_DRC_VoiceCall_RX_Data", "B_DRC_VoiceCall_TX_Data"},
    {"HSE_Version2", "HSE_Version1"},
    {"HSE_ProfileSize2", "HSE_ProfileSize1"},
};

// The named controls under `form`, gathered in one walk: looking each name
// up on its own would walk the whole window again for every one of them.
// The window's controls have unique names; only Qt's inner parts (named
// "qt_...") repeat theirs, and none of those is looked up.
QHash<QString, QWidget*> ControlsByName(QWidget* form) {
    QHash<QString, QWidget*> controls;
    for (QWidget* control : form->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (!name.isEmpty()) controls.insert(name, control);
    }
    return controls;
}

}  // namespace

void ApplyMainFormHints(QWidget* form, THintPanel* panel) {
    const QHash<QString, QWidget*> controls = ControlsByName(form);
    const auto find = [&controls](const char* name) { return controls.value(QLatin1String(name)); };
    for (const ControlHint& entry : ControlHints) {
        QWidget* control = find(entry.control);
        if (!control) continue;
        if (entry.hint) SetHint(control, QString::fromUtf8(entry.hint));
        panel->TakePart(control);
    }
    for (const auto& [target, source] : HintCopies) {
        QWidget* to = find(target);
        QWidget* from = find(source);
        if (to && from) SetHint(to, HintOf(from));
    }
}

}  // namespace tembrel
