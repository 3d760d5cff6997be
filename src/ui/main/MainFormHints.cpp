/*
 * Gives the controls of the main window their hint texts and connects them to the hint panel.
 * Controls are found by object name, so ApplyMainFormHints has to run once they have been created
 * and named. It sets the texts of ControlHints first and then makes the copies of HintCopies,
 * which read what the first step has set. A name that matches no control is passed over in silence
 * there; MissingHintControls walks the same two tables and reports such names.
 */
#include "MainFormHints.h"

#include <QHash>
#include <QWidget>

#include "HintPanel.h"

namespace tembrel {

namespace {

// `control` is an object name and is compared exactly, case included, so it has to follow the name
// set where the control is created.
struct ControlHint {
    const char* control;
    const char* hint;  // nullptr: shows the hint of an enclosing control, or a copy made below
};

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
    {"GB_RX", "Параметры RXPGA2 (левый канал) и RXPGA1 (правый канал) влияют на громкость звука."},
    {"GB_TX", nullptr},
    {"GB_SWAP",
     "SWAP_RX1_RX2 обменивает выходные каналы (меняет местами левый с правым). Но срабатывает не на всех "
     "телефонах."},
    {"GB_AUXI_MIC",
     "AUXI1_TXGAIN, AUXI2_TXGAIN - коэффициенты усиления канала радио. AUXI3_TXGAIN - чувствительность микрофона "
     "гарнитуры, MIC1_TXGAIN - коэффициент усиления в микрофонной цепи."},
    {"GB_ST", nullptr},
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
    {"GB_Others",
     "Параметры Version и ProfileSize отвечают за версию apf и размер его данных. Неверно заданные, они могут "
     "привести аудиопрофиль в нерабочее состояние."},
    {"NotePanel",
     "Окно вывода подсказки. Поднесите указатель мыши к любому элементу управления, и если с ним ассоциирована "
     "подсказка, она будет выведена в этом окне."},
};

// Hints shared by a pair of controls, copied at start-up in this order
// (target, source).
const std::pair<const char*, const char*> HintCopies[] = {
    {"B_AC_RX_8_Data", "B_AC_TX_8_Data"},
    {"B_AC_TX_8_Unknown", "B_AC_TX_8_Data"},
    {"B_AC_RX_8_Unknown", "B_AC_RX_8_Data"},
    {"B_AC_RX_44_1_Unknown", "B_AC_RX_44_1_Data"},
    {"B_AC_RX_48_Unknown", "B_AC_RX_48_Data"},
    {"B_DRC_VoiceCall_RX_Data", "B_DRC_VoiceCall_TX_Data"},
};

// The named controls under `form`, gathered in one walk: looking each name
// up on its own would walk the whole window again for every one of them.
// The window's controls have unique names; only Qt's inner parts (named
// "qt_...") repeat theirs, and none of those is looked up.
QHash<QString, QWidget*> ControlsByName(QWidget* form) {
    QHash<QString, QWidget*> controls;
    // The search goes through all levels, so controls inside pages and group boxes are found too;
    // `form` itself is not among them.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        // Unnamed controls would all share the empty key. Of two controls with the same name, the
        // one found last would stay, since insert() replaces the earlier value.
        if (!name.isEmpty()) controls.insert(name, control);
    }
    return controls;
}

}  // namespace

void ApplyMainFormHints(QWidget* form, THintPanel* panel) {
    const QHash<QString, QWidget*> controls = ControlsByName(form);
    // Gives nullptr for a name that is not in the window, which both loops below test for.
    const auto find = [&controls](const char* name) { return controls.value(QLatin1String(name)); };
    for (const ControlHint& entry : ControlHints) {
        QWidget* control = find(entry.control);
        if (!control) continue;
        // Without a text the property stays unset, and ShowHintFor climbs from the control to the
        // nearest enclosing one that has a hint.
        if (entry.hint) SetHint(control, QString::fromUtf8(entry.hint));
        // Controls without a text of their own take part as well: the panel learns of a mouse move
        // only through the filter installed here.
        panel->TakePart(control);
    }
    // The order counts, as one pair's target can be a later pair's source: B_AC_RX_8_Data first
    // gets the text of B_AC_TX_8_Data and then passes it on to B_AC_RX_8_Unknown. The other way
    // round, B_AC_RX_8_Unknown would be given an empty hint.
    for (const auto& [target, source] : HintCopies) {
        QWidget* to = find(target);
        QWidget* from = find(source);
        // The targets are listed in ControlHints with nullptr and so take part already; a new
        // target needs an entry there too. The text is copied once, and a later change of the
        // source's hint does not reach the target.
        if (to && from) SetHint(to, HintOf(from));
    }
}

// Changes nothing in the window; an empty result means that every name in both tables was found.
QStringList MissingHintControls(QWidget* form) {
    const QHash<QString, QWidget*> controls = ControlsByName(form);
    QStringList missing;
    for (const ControlHint& entry : ControlHints)
        if (!controls.contains(QLatin1String(entry.control))) missing << QLatin1String(entry.control);
    // A name is added once for each place it stands in, so it can repeat: without B_AC_TX_8_Data
    // the result holds that name three times, once from ControlHints and twice as a source here.
    for (const auto& [target, source] : HintCopies)
        for (const char* name : {target, source})
            if (!controls.contains(QLatin1String(name))) missing << QLatin1String(name);
    return missing;
}

}  // namespace tembrel
