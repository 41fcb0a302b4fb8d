/*
 * Builds the pieces the two update dialogs share: a title strip of nested zero-gap grids, fixed
 * palettes, and dragging by the title bar. BuildTitleStrip fills an UpdateTitleStrip, and
 * SetUpdateFrameLayout then needs that strip's TitleWithLine, so it must come second. For
 * dragging, a press sets the shared TitleDragActive flag and the offset, moves read both, and a
 * release clears the flag. UpdateWindow routes its mouse events into these functions and sizes
 * itself from LayoutTable.
 */
#include "update/UpdateWindowParts.h"

#include "common/Layout.h"
#include "common/ProcessState.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// The pixmap is stretched to whatever fixed size the caller sets afterwards. An empty path leaves
// the label without a pixmap.
QLabel* ImageLabel(QWidget* owner, const QString& image)
{
    auto* label = new QLabel(owner);
    label->setScaledContents(true);
    if (!image.isEmpty())
        label->setPixmap(QPixmap(image));
    return label;
}

// Zero margins and spacing let the nested grids add up to exactly the fixed sizes of their
// widgets.
QGridLayout* BareGrid()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    return grid;
}

} // namespace

QString UpdateImage(const QString& name)
{
    const QString folder = DpiImageFolder();
    // The name is appended without a separator, so the folder text has to end with one. An empty
    // folder yields an empty path, which ImageLabel turns into no image.
    return folder.isEmpty() ? QString() : folder + name;
}

void BuildTitleStrip(QWidget* owner, const QString& logoImage, const QString& holderImage, const QString& title,
                     UpdateTitleStrip* strip)
{
    QLabel* logo = ImageLabel(owner, logoImage);
    logo->setFixedSize(ScaleByDpi(16), ScaleByDpi(16));

    QLabel* holder = ImageLabel(owner, holderImage);
    // The width is the 15-unit indent plus the 16-unit logo, summed before truncation. At DpiScale
    // 1.5 that is 22.5 + 24 = 46.5, so 46.
    holder->setFixedSize(int(15 * DpiScale + 16 * DpiScale), ScaleByDpi(30));
    QGridLayout* holderGrid = BareGrid();
    // The minimum width of column 0 indents the logo placed in column 1.
    holderGrid->setColumnMinimumWidth(0, ScaleByDpi(15));
    holderGrid->addWidget(logo, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    holder->setLayout(holderGrid);

    auto* titleLabel = new QLabel(owner);
    titleLabel->setFixedHeight(ScaleByDpi(30));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setText(title);
    titleLabel->setFont(QFont(QStringLiteral("Segoe UI Semibold"), 10));
    QPalette palette = titleLabel->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setBrush(group, QPalette::WindowText, Qt::black);
        palette.setBrush(group, QPalette::Window, Qt::white);
    }
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    palette.setBrush(QPalette::Disabled, QPalette::Window, Qt::white);
    titleLabel->setPalette(palette);
    // Without this, the white Window brush would not be painted behind the title.
    titleLabel->setAutoFillBackground(true);

    QLabel* line = ImageLabel(owner, UpdateImage(QStringLiteral("img_Line.png")));
    // The line stays 1 pixel high at every scale.
    line->setFixedHeight(1);
    QGridLayout* lineGrid = BareGrid();
    lineGrid->addWidget(line, 0, 0);

    QLabel* filler = ImageLabel(owner, UpdateImage(QStringLiteral("img_BlankTitle.png")));
    filler->setFixedSize(ScaleByDpi(31), ScaleByDpi(30));

    QGridLayout* row = BareGrid();
    row->addWidget(holder, 0, 0);
    row->addWidget(titleLabel, 0, 1);
    row->addWidget(filler, 0, 2);
    // Only the title column stretches, so the holder and the filler keep their fixed widths.
    row->setColumnStretch(1, 1);

    QGridLayout* withLine = BareGrid();
    withLine->addLayout(row, 0, 0);
    withLine->addLayout(lineGrid, 1, 0);

    // The grids have no parent yet. TitleWithLine gets one when SetUpdateFrameLayout adds it to
    // the frame's grid.
    strip->TitleLabel = titleLabel;
    strip->TitleRow = row;
    strip->TitleWithLine = withLine;
}

void SetUpdateFrameLayout(QFrame* frame, QFrame* centralFrame, UpdateTitleStrip* strip)
{
    QGridLayout* central = BareGrid();
    central->addWidget(centralFrame, 0, 0);
    QGridLayout* grid = BareGrid();
    grid->addLayout(strip->TitleWithLine, 0, 0);
    grid->addLayout(central, 1, 0);
    frame->setLayout(grid);
    strip->FrameGrid = grid;
}

void SetUpdateWindowPalette(QWidget* window)
{
    QPalette palette = window->palette();
    // The colour is near-white with alpha 254, applied to every colour group.
    const QColor surface(254, 254, 254, 254);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setBrush(group, QPalette::Base, surface);
        palette.setBrush(group, QPalette::Window, surface);
    }
    window->setPalette(palette);
}

void SetUpdateFramePalette(QFrame* frame)
{
    QPalette palette = frame->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        palette.setBrush(group, QPalette::WindowText, QColor(150, 150, 150));
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, QColor(118, 116, 108));
    frame->setPalette(palette);
}

void SetBlackTextPalette(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        palette.setBrush(group, QPalette::WindowText, Qt::black);
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, QColor(118, 116, 108));
    widget->setPalette(palette);
}

bool InUpdateTitleBar(QPoint pos)
{
    const int w = int(800 * DpiScale);
    const int h = int(30 * DpiScale);
    // The bounds are inclusive and window-local. At DpiScale 1.25 the area is 1000 by 37, because
    // 37.5 truncates to 37, so y 36 is inside and y 37 is not.
    return pos.x() >= 0 && pos.y() >= 0 && pos.x() <= w - 1 && pos.y() <= h - 1;
}

void UpdateDragPress(QWidget* window, QMouseEvent* event, QPoint* dragOffset)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Any left press first ends an earlier drag, so a press outside the bar never moves the
    // window.
    TitleDragActive = false;
    if (InUpdateTitleBar(event->position().toPoint())) {
        TitleDragActive = true;
        *dragOffset = event->globalPosition().toPoint() - window->frameGeometry().topLeft();
    }
}

void UpdateDragMove(QWidget* window, QMouseEvent* event, const QPoint& dragOffset)
{
    // The left button must still be held, so a move after the button was released elsewhere does
    // nothing.
    if (TitleDragActive && (event->buttons() & Qt::LeftButton)) {
        window->move(event->globalPosition().toPoint() - dragOffset);
        event->accept();
    }
}

void UpdateDragRelease()
{
    TitleDragActive = false;
}

UpdateWindow::UpdateWindow(QWidget* parent) : QDialog(parent) {}

// Every size goes through ScaleByDpi. Each row name is looked up with findChild among all
// descendants, and the first match is passed on.
void UpdateWindow::ApplyLayoutTable(QFrame* frame, QFrame* centralFrame)
{
    setFixedSize(ScaleByDpi(LayoutTable.Window.width()), ScaleByDpi(LayoutTable.Window.height()));
    frame->setFixedSize(ScaleByDpi(LayoutTable.Frame.width()), ScaleByDpi(LayoutTable.Frame.height()));
    centralFrame->setFixedSize(ScaleByDpi(LayoutTable.Central.width()), ScaleByDpi(LayoutTable.Central.height()));
    for (const auto& row : LayoutTable.Rows)
        ApplyLayoutRect(findChild<QWidget*>(row.first), row.second);
}

void UpdateWindow::mousePressEvent(QMouseEvent* event)
{
    // The drag state is recorded before the base class handles the press.
    UpdateDragPress(this, event, &DragOffset);
    QDialog::mousePressEvent(event);
}

void UpdateWindow::mouseMoveEvent(QMouseEvent* event)
{
    QDialog::mouseMoveEvent(event);
    UpdateDragMove(this, event, DragOffset);
}

void UpdateWindow::mouseReleaseEvent(QMouseEvent* event)
{
    QDialog::mouseReleaseEvent(event);
    UpdateDragRelease();
}

void UpdateWindow::keyPressEvent(QKeyEvent* event)
{
    // QDialog::keyPressEvent is never called, so its own Escape and Enter handling does not run.
    // The ignored Escape propagates to the parent widget.
    if (event->key() == Qt::Key_Escape)
        event->ignore();
    else
        event->accept();
}
