// MPEG-2 transport stream with 192-byte packets: members and functions of
// ThreadVideoRepair.
// Included inside the class body of ThreadVideoRepair; not a standalone header.
private:
    void RepairMts();
