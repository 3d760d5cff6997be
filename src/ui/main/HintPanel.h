// The panel along the bottom of the main window that explains the control
// under the mouse: a caption with a line under it, and a text.
#pragma once

#include <QFrame>

class QLabel;

namespace tembrel {

struct HintParts {
    QString Caption;
    QString Text;
};

// "caption|text" splits at the first "|"; a hint without one is a text under
// the caption "Подсказка:".
HintParts SplitHint(const QString& hint);

// The hint of a control: its "Hint" property, or empty.
QString HintOf(const QWidget* control);
void SetHint(QWidget* control, const QString& hint);

class THintPanel : public QFrame {
    Q_OBJECT
public:
    explicit THintPanel(QWidget* parent);

    // Shows the hint of `control` or, when it has none, of the nearest
    // enclosing control that has one. Rewrites the panel only when its
    // caption or text changes.
    void ShowHintFor(const QWidget* control);

    // The text alone, for messages such as the start-up instruction. A text
    // too long for the panel is shown in part, "..." after it.
    void SetText(const QString& text);

    QLabel* LabelHint = nullptr;
    QFrame* Bevel2 = nullptr;
    QLabel* LHint = nullptr;

    // Makes `control` take part: a mouse move over it shows its hint here.
    void TakePart(QWidget* control);

    // How many times the panel was rewritten; lets tests see that a move
    // with the same hint did no work.
    int Rewrites() const { return rewrites_; }

protected:
    // The text takes the panel's width, and is fitted to it again.
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sizes the caption to its text.
    void FitCaption();

    QObject* tracker_ = nullptr;
    QString text_;  // the text given, of which the panel may show a part
    int rewrites_ = 0;
};

}  // namespace tembrel
