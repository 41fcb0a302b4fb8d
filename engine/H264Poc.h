// H.264 pictures' presentation order, as a decoder works it out from the
// sequence and picture parameter sets and each picture's slice header, and
// the composition offsets that show the pictures in that order.
#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <vector>

class MediaReader;

namespace h264 {

// Exp-Golomb and fixed-width fields of a unit's payload whose emulation
// prevention bytes are already gone; every read fails past its end.
class BitReader
{
public:
    BitReader(const uchar* b, size_t size) : b_(b), bits_(size * 8) {}
    bool u(int n, quint32* v);
    bool flag(bool* v);
    bool ue(quint32* v);
    bool se(qint32* v);
    bool skipUe(int count = 1);

private:
    const uchar* b_;
    size_t bits_;
    size_t at_ = 0;
};

// A unit's payload without its header byte and emulation prevention bytes,
// at most `cap` bytes of it.
std::vector<uchar> Payload(const uchar* nal, size_t size, size_t cap);

struct Sps
{
    bool valid = false;
    quint32 chromaArrayType = 1;
    bool separateColourPlane = false;
    quint32 log2MaxFrameNum = 4;
    quint32 pocType = 0;
    quint32 log2MaxPocLsb = 4;
    bool deltaPicOrderAlwaysZero = false;
    qint32 offsetForNonRefPic = 0;
    qint32 offsetForTopToBottomField = 0;
    std::vector<qint32> offsetForRefFrame;
    bool frameMbsOnly = true;
};

struct Pps
{
    bool valid = false;
    quint32 spsId = 0;
    bool bottomFieldPicOrderInFramePresent = false;
    // What the slice header needs to be read up to the reference marking
    // (unknown with slice groups, whose map comes first).
    bool tailKnown = false;
    quint32 numRefIdxL0 = 1, numRefIdxL1 = 1;
    bool weightedPred = false;
    quint32 weightedBipredIdc = 0;
    bool redundantPicCntPresent = false;
};

bool ParseSps(const uchar* nal, size_t size, quint32* id, Sps* sps);
bool ParsePps(const uchar* nal, size_t size, quint32* id, Pps* pps);

// Where a picture stands in presentation order: all pictures of an earlier
// period first (a period begins at each IDR picture and at each picture that
// resets the count), within a period by picture order count.
struct PictureOrder
{
    bool known = false;
    quint32 period = 0;
    qint64 count = 0;
};

// Follows the picture order count over the pictures of a stream in decoding
// order, with the state the standard carries from picture to picture.
class PictureOrderCounter
{
public:
    // The parameter sets of an "avcC" record and its length size; false when
    // it is none.
    bool addConfiguration(const uchar* b, size_t size);
    int lengthSize() const { return lengthSize_; }
    bool hasParameterSets() const;

    // One unit without its length field: parameter sets are kept, the first
    // slice of a picture gives its order (`known` clear for other units and
    // for slices whose parameter sets are missing or that do not parse).
    PictureOrder addUnit(const uchar* nal, size_t size);

    // One sample: its units in order up to the first slice, read through
    // `r` in small pieces.
    PictureOrder addSample(MediaReader& r, quint64 at, quint64 size);

private:
    std::array<Sps, 32> sps_{};
    std::array<Pps, 256> pps_{};
    int lengthSize_ = 4;
    // What the count carries between pictures.
    quint32 period_ = 0;
    bool started_ = false;
    qint64 prevMsb_ = 0, prevLsb_ = 0;
    quint32 prevFrameNum_ = 0;
    qint64 prevFrameNumOffset_ = 0;
};

// Composition offsets (presentation minus decoding time) that show the
// pictures in their order, and the smallest presentation time. Pictures whose
// order is unknown follow the picture decoded before them. False when too few
// orders are known, or when they move a picture further than a decoder's
// reordering reaches. `known` (when given) says whose order was used.
bool CompositionOffsets(const std::vector<PictureOrder>& order, const std::vector<quint64>& decodeTimes,
                        std::vector<quint32>* offsets, quint64* firstShown, std::vector<bool>* known = nullptr);

} // namespace h264
