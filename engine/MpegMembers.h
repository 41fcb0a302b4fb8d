// MPEG program stream: members and functions of ThreadVideoRepair.
// Included inside the class body of ThreadVideoRepair; not a standalone header.
private:
    void RepairMpeg(QString fileName);
