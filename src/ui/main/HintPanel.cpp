#include "HintPanel.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTextLayout>
#include <QVariant>
#include <algorithm>

#include "ui/common/LabelWidth.h"
#include "ui/common/PlainText.h"
#include "ui/common/WindowFont.h"

namespace tembrel {

namespace {

const char* const HintProperty = "Hint";
const QColor Navy(0, 0, 128);

constexpr int MinimumHintPixelSize = 8;
constexpr int CaptionHeight = 13;
constexpr int TextLeft = 8;
constexpr int TextRightMargin = 9;

QLabel* NavyLabel(QWidget* parent, const char* name, bool bold) {
    auto* label = ShowingPlainText(new QLabel(parent));
    label->setObjectName(QLatin1String(name));
    label->setFont(bold ? BoldWindowFont() : WindowFont());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Navy);
    label->setPalette(palette);
    return label;
}

// A child that is a part of its control (a spin button, a tab bar) rather
// than a control of its own: Qt's internal parts are unnamed or named "qt_".
bool IsPartOfItsControl(const QWidget* child) {
    const QString name = child->objectName();
    return name.isEmpty() || name.startsWith(QLatin1String("qt_"));
}

// Turns a mouse move over a control into a hint on the panel. A move over a
// control of its own inside it (a label or a check box in a group) leaves
// the panel as it is. The move is consumed so that the group or page behind
// does not show its hint instead.
class HintTracker : public QObject {
public:
    explicit HintTracker(THintPanel* panel) : QObject(panel), panel_(panel) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseMove) return false;
        auto* control = static_cast<QWidget*>(watched);
        auto* move = static_cast<QMouseEvent*>(event);
        const QWidget* child = control->childAt(move->position().toPoint());
        if (!child || IsPartOfItsControl(child)) panel_->ShowHintFor(control);
        return move->buttons() == Qt::NoButton;
    }

private:
    THintPanel* panel_;
};

// What of `text` fills a box `width` wide and `height` high in `font`,
// wrapped at word ends or, in a word longer than a line, anywhere: the text
// itself when it fits, else its lines that do, broken where they end, with
// "..." at the end of the last.
QString FittedText(const QString& text, const QFont& font, int width, int height) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    qreal bottom = 0;
    bool fits = true;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (bottom + line.height() > height) {
            fits = false;
            break;
        }
        bottom += line.height();
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (fits) return text;
    const QFontMetrics metrics(font);
    QString& last = lines.last();
    while (!last.isEmpty() && metrics.horizontalAdvance(last + QStringLiteral("...")) > width) last.chop(1);
    last += QStringLiteral("...");
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

HintParts SplitHint(const QString& hint) {
    const int bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0) return {QStringLiteral("Подсказка:"), hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}

QString HintOf(const QWidget* control) { return control->property(HintProperty).toString(); }

void SetHint(QWidget* control, const QString& hint) { control->setProperty(HintProperty, hint); }

THintPanel::THintPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("NotePanel"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);

    LabelHint = NavyLabel(this, "LabelHint", true);
    LabelHint->setText(QStringLiteral("Подсказка:"));
    FitCaption();
    LabelHint->move(8, 4);

    Bevel2 = new QFrame(this);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel2->setGeometry(8, 20, LabelHint->width(), 4);

    LHint = NavyLabel(this, "LHint", false);
    LHint->setGeometry(TextLeft, 24, 625, 55);
    LHint->setWordWrap(true);
    LHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    tracker_ = new HintTracker(this);
}

void THintPanel::ShowHintFor(const QWidget* control) {
    while (control && HintOf(control).isEmpty()) control = control->parentWidget();
    if (!control) return;
    const HintParts parts = SplitHint(HintOf(control));
    if (LabelHint->text() == parts.Caption && text_ == parts.Text) return;
    ++rewrites_;
    LabelHint->setText(parts.Caption);
    FitCaption();
    Bevel2->resize(parts.Caption.isEmpty() ? 0 : LabelHint->width(), Bevel2->height());
    SetText(parts.Text);
}

void THintPanel::FitCaption() {
    LabelHint->resize(OneLineLabelWidth(LabelHint), CaptionHeight);
    LabelHint->setFixedHeight(CaptionHeight);
}

void THintPanel::SetText(const QString& text) {
    text_ = text;
    LHint->setText(text);
    // The panel has room for four lines of the window's font; the few longer
    // texts are set a little smaller, so that they show whole. What does not
    // fit even then (a note from a hostile file) is shown in part.
    QFont font = WindowFont();
    LHint->setFont(font);
    while (LHint->heightForWidth(LHint->width()) > LHint->height() && font.pixelSize() > MinimumHintPixelSize) {
        font.setPixelSize(font.pixelSize() - 1);
        LHint->setFont(font);
    }
    LHint->setText(FittedText(text, font, LHint->width(), LHint->height()));
}

void THintPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const int width = std::max(0, this->width() - TextLeft - TextRightMargin);
    if (width == LHint->width()) return;
    LHint->resize(width, LHint->height());
    SetText(text_);
}

void THintPanel::TakePart(QWidget* control) {
    control->setMouseTracking(true);
    control->installEventFilter(tracker_);
}

}  // namespace tembrel
