// AVI/DivX: members and functions of ThreadVideoRepair.
// Included inside the class body of ThreadVideoRepair; not a standalone header.
private:
    void RepairAvi(QString fileName);
