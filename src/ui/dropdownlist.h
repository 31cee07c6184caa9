#pragma once

#include <QCollator>
#include <QComboBox>

// A non-editable drop-down list. Its item data is an integer id. The user's choice is reported
// by QComboBox::activated only; a selection made by the program raises no notification.
class DropDownList : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDownList(bool sorted, QWidget* parent = nullptr);

    bool isSorted() const { return m_sorted; }
    // Adds an item and returns its position: at the end, or at its collated place when sorted.
    int addEntry(const QString& text, int data = 0);
    int entryData(int index) const;
    void setEntryData(int index, int data);
    // The height of the dropped-down list in pixels, from the template. The list shows up to
    // 15 rows, or as many as that height holds where it holds more.
    void setDroppedHeight(int pixels);
    int droppedHeight() const { return m_droppedHeight; }

    void showPopup() override;

private:
    void placeAtTheBox(QWidget* popup) const;
    int sortedPosition(const QString& text) const;

    bool m_sorted;
    QCollator m_collator;
    int m_droppedHeight = 0;
};
