/*
 * Works out where each H.264 picture stands in presentation order, then turns those positions into
 * composition offsets. BitReader reads fields from a payload that Payload has already stripped of
 * its header byte and emulation prevention bytes. ParseSps and ParsePps fill the tables that
 * PictureOrderCounter keeps by id. addSample reads a sample's units through a MediaReader up to
 * its first slice, and addUnit stores parameter sets or computes a slice's count from state
 * carried over from the previous picture, so samples must be fed in decoding order.
 * CompositionOffsets sorts the results by period and count and gives each shown picture a decoding
 * time plus one common delay.
 */
#include "engine/H264Poc.h"

#include "engine/MediaIO.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace h264 {

namespace {

// Parameter sets and slice headers are short; what lies beyond these is
// never needed, whatever a unit's length field says.
constexpr size_t kParameterSetBytes = 4096;
constexpr size_t kSliceHeaderBytes = 1024;
// Units looked at in front of a sample's first slice.
constexpr int kUnitsBeforeSlice = 64;
// A decoder holds at most 16 frames back for reordering.
constexpr size_t kReorderReach = 16;

// True for the profile numbers after which the sequence parameter set carries chroma format and
// scaling fields; ParseSps reads those fields only in that case.
bool IsHighProfile(quint32 profile)
{
    switch (profile) {
    case 100: case 110: case 122: case 244: case 44: case 83: case 86: case 118: case 128: case 138: case 139:
    case 134: case 135:
        return true;
    default:
        return false;
    }
}

// Reads a scaling list only to move past it. Each delta must lie in -128..127, and once next
// becomes 0 the remaining entries repeat last and read no bits. Example: last 8 and delta -8 give
// next (8 - 8 + 256) % 256 = 0, so the rest of the list is skipped.
bool SkipScalingList(BitReader& br, int size)
{
    qint32 last = 8, next = 8;
    for (int j = 0; j < size; ++j) {
        if (next != 0) {
            qint32 delta = 0;
            if (!br.se(&delta) || delta < -128 || delta > 127)
                return false;
            next = (last + delta + 256) % 256;
        }
        last = next == 0 ? last : next;
    }
    return true;
}

// The reference list changes of one list; false when they do not parse.
bool SkipListModification(BitReader& br)
{
    bool present = false;
    if (!br.flag(&present))
        return false;
    // Each change is an idc of 0, 1 or 2 followed by one ue value, and idc 3 ends the list.
    // Hitting the 100-change cap returns false, because present is still set.
    for (int n = 0; present && n < 100; ++n) {
        quint32 idc = 0;
        if (!br.ue(&idc) || idc > 3)
            return false;
        if (idc == 3)
            return true;
        if (!br.skipUe())
            return false;
    }
    return !present;
}

// Weights and offsets are signed Exp-Golomb values, which share the ue bit layout, so skipUe
// passes over them: two for luma, and four for the two chroma pairs.
bool SkipWeights(BitReader& br, quint32 count, bool chroma)
{
    for (quint32 i = 0; i < count; ++i) {
        bool luma = false, withChroma = false;
        if (!br.flag(&luma) || (luma && !br.skipUe(2)))
            return false;
        if (chroma && (!br.flag(&withChroma) || (withChroma && !br.skipUe(4))))
            return false;
    }
    return true;
}

// Keeps a type-1 count within ±2^62, so adding an offset to it in qint64 cannot overflow; the sums
// before it are done in 128 bits.
qint64 Clamp(__int128 v)
{
    constexpr qint64 kLimit = qint64(1) << 62;
    return v > kLimit ? kLimit : v < -kLimit ? -kLimit : qint64(v);
}

} // namespace

// ---------------------------------------------------------------- bits

bool BitReader::u(int n, quint32* v)
{
    // Bits are taken most significant first, and at_ counts bits, so it reads byte at_/8, bit 7 -
    // at_%8. Too few bits fails without moving at_; n = 0 yields 0.
    if (n < 0 || n > 32 || bits_ - at_ < size_t(n))
        return false;
    quint64 x = 0;
    for (int i = 0; i < n; ++i, ++at_)
        x = (x << 1) | ((b_[at_ / 8] >> (7 - at_ % 8)) & 1);
    *v = quint32(x);
    return true;
}

bool BitReader::flag(bool* v)
{
    quint32 x = 0;
    if (!u(1, &x))
        return false;
    *v = x != 0;
    return true;
}

bool BitReader::ue(quint32* v)
{
    int zeros = 0;
    // Counts leading zeros, at most 31; the value is 2^zeros - 1 plus the next zeros bits.
    // Example: bits 00101 give zeros 2 and rest 01, so the value is 4.
    while (at_ < bits_ && !((b_[at_ / 8] >> (7 - at_ % 8)) & 1)) {
        ++at_;
        if (++zeros > 31)
            return false;
    }
    if (at_ >= bits_)
        return false;
    ++at_;
    quint32 rest = 0;
    if (!u(zeros, &rest))
        return false;
    *v = quint32((quint64(1) << zeros) - 1 + rest);
    return true;
}

bool BitReader::se(qint32* v)
{
    quint32 k = 0;
    if (!ue(&k))
        return false;
    *v = (k & 1) ? qint32((quint64(k) + 1) / 2) : -qint32(k / 2);
    return true;
}

bool BitReader::skipUe(int count)
{
    quint32 x = 0;
    for (int i = 0; i < count; ++i)
        if (!ue(&x))
            return false;
    return true;
}

std::vector<uchar> Payload(const uchar* nal, size_t size, size_t cap)
{
    std::vector<uchar> out;
    out.reserve(std::min(size, cap));
    int zeros = 0;
    // Starting at 1 drops the header byte. A 3 after two zeros is an emulation prevention byte and
    // is dropped, which resets the zero count, so in 00 00 03 03 the second 3 is kept.
    for (size_t i = 1; i < size && out.size() < cap; ++i) {
        const uchar c = nal[i];
        if (zeros >= 2 && c == 3) {
            zeros = 0;
            continue;
        }
        zeros = c == 0 ? zeros + 1 : 0;
        out.push_back(c);
    }
    return out;
}

// ---------------------------------------------------------------- parameter sets

bool ParseSps(const uchar* nal, size_t size, quint32* id, Sps* out)
{
    const std::vector<uchar> p = Payload(nal, size, kParameterSetBytes);
    BitReader br(p.data(), p.size());
    Sps s;
    quint32 profile = 0, skipped = 0, chromaFormat = 1, v = 0;
    // Profile, then 16 bits of constraint flags and level, then the id; ids above 31 are refused
    // because sps_ has 32 entries.
    if (!br.u(8, &profile) || !br.u(16, &skipped) || !br.ue(id) || *id > 31)
        return false;
    if (IsHighProfile(profile)) {
        if (!br.ue(&chromaFormat) || chromaFormat > 3)
            return false;
        if (chromaFormat == 3 && !br.flag(&s.separateColourPlane))
            return false;
        bool scaling = false;
        if (!br.skipUe(2) || !br.u(1, &v) || !br.flag(&scaling))
            return false;
        // Eight lists, or twelve with chroma format 3; the first six hold 16 entries and the rest
        // 64.
        for (int i = 0; scaling && i < (chromaFormat != 3 ? 8 : 12); ++i) {
            bool present = false;
            if (!br.flag(&present) || (present && !SkipScalingList(br, i < 6 ? 16 : 64)))
                return false;
        }
    }
    // With separate colour planes, chromaArrayType is 0, so SkipWeights later leaves out the
    // chroma weights.
    s.chromaArrayType = s.separateColourPlane ? 0 : chromaFormat;
    if (!br.ue(&v) || v > 12)
        return false;
    s.log2MaxFrameNum = v + 4;
    if (!br.ue(&s.pocType) || s.pocType > 2)
        return false;
    if (s.pocType == 0) {
        if (!br.ue(&v) || v > 12)
            return false;
        s.log2MaxPocLsb = v + 4;
    } else if (s.pocType == 1) {
        quint32 cycle = 0;
        if (!br.flag(&s.deltaPicOrderAlwaysZero) || !br.se(&s.offsetForNonRefPic)
            || !br.se(&s.offsetForTopToBottomField) || !br.ue(&cycle) || cycle > 255)
            return false;
        s.offsetForRefFrame.resize(cycle);
        for (qint32& o : s.offsetForRefFrame)
            if (!br.se(&o))
                return false;
    }
    // Reference frames, gaps allowed, width and height; then whether every
    // picture is a frame.
    if (!br.skipUe() || !br.u(1, &v) || !br.skipUe(2) || !br.flag(&s.frameMbsOnly))
        return false;
    s.valid = true;
    *out = s;
    return true;
}

bool ParsePps(const uchar* nal, size_t size, quint32* id, Pps* out)
{
    const std::vector<uchar> p = Payload(nal, size, kParameterSetBytes);
    BitReader br(p.data(), p.size());
    Pps s;
    quint32 v = 0, groups = 0;
    // Ids are bounded by the table sizes (256 picture sets, 32 sequence sets), and more than eight
    // slice groups is refused.
    if (!br.ue(id) || *id > 255 || !br.ue(&s.spsId) || s.spsId > 31 || !br.u(1, &v)
        || !br.flag(&s.bottomFieldPicOrderInFramePresent) || !br.ue(&groups) || groups > 7)
        return false;
    s.valid = true;
    // With slice groups, the group map comes next and is not read. tailKnown stays false, so
    // addUnit never looks for a count reset, but the set still serves for the count itself.
    if (groups == 0) {
        quint32 l0 = 0, l1 = 0;
        // tailKnown also stays false when any of these fields fails to read; the skipped values
        // and the two bits lie between the weighting fields and the redundant count flag.
        s.tailKnown = br.ue(&l0) && l0 < 32 && br.ue(&l1) && l1 < 32 && br.flag(&s.weightedPred)
                   && br.u(2, &s.weightedBipredIdc) && s.weightedBipredIdc <= 2 && br.skipUe(3) && br.u(2, &v)
                   && br.flag(&s.redundantPicCntPresent);
        s.numRefIdxL0 = l0 + 1;
        s.numRefIdxL1 = l1 + 1;
    }
    *out = s;
    return true;
}

// ---------------------------------------------------------------- the count

bool PictureOrderCounter::addConfiguration(const uchar* b, size_t size)
{
    // version, profile, compatibility, level, length size, then the
    // sequence and the picture parameter sets, each behind its length.
    if (size < 7 || b[0] != 1)
        return false;
    // Byte 4's low two bits give the length field size minus one; 0xFF gives 4. A size of 3 is
    // refused.
    const int lengthSize = (b[4] & 3) + 1;
    if (lengthSize == 3)
        return false;
    lengthSize_ = lengthSize;
    size_t p = 5;
    for (int kind = 0; kind < 2; ++kind) {
        // A record that ends right after its sequence sets, before the picture set count, is still
        // accepted.
        if (p >= size)
            return kind == 1;
        // The sequence set count is the low five bits; the picture set count is a whole byte.
        const int count = kind == 0 ? (b[p] & 31) : b[p];
        ++p;
        for (int i = 0; i < count; ++i) {
            if (size - p < 2)
                return false;
            const size_t length = (size_t(b[p]) << 8) | b[p + 1];
            p += 2;
            if (length > size - p)
                return false;
            // Each set goes through addUnit like a unit from the stream, so a later set with the
            // same id replaces the earlier one.
            addUnit(b + p, length);
            p += length;
        }
    }
    return true;
}

bool PictureOrderCounter::hasParameterSets() const
{
    // True once some picture set names a sequence set that parsed, which is the least a slice
    // needs to get an order.
    for (const Pps& p : pps_)
        if (p.valid && sps_[p.spsId].valid)
            return true;
    return false;
}

PictureOrder PictureOrderCounter::addUnit(const uchar* nal, size_t size)
{
    // A unit shorter than two bytes, or with the top bit of its header set, gives no order.
    if (size < 2 || (nal[0] & 0x80))
        return {};
    const int type = nal[0] & 31;
    const int refIdc = (nal[0] >> 5) & 3;
    quint32 id = 0;
    if (type == 7) {
        Sps s;
        if (ParseSps(nal, size, &id, &s))
            sps_[id] = s;
        return {};
    }
    if (type == 8) {
        Pps s;
        if (ParsePps(nal, size, &id, &s))
            pps_[id] = s;
        return {};
    }
    if (type != 1 && type != 5)
        return {};

    const std::vector<uchar> p = Payload(nal, size, kSliceHeaderBytes);
    BitReader br(p.data(), p.size());
    quint32 firstMb = 0, sliceType = 0, ppsId = 0, v = 0, frameNum = 0, lsb = 0;
    // Slice types 5..9 repeat 0..4, which is why the lambda below uses sliceType % 5.
    if (!br.ue(&firstMb) || !br.ue(&sliceType) || sliceType > 9 || !br.ue(&ppsId) || ppsId > 255)
        return {};
    const Pps& pps = pps_[ppsId];
    if (!pps.valid || !sps_[pps.spsId].valid)
        return {};
    const Sps& sps = sps_[pps.spsId];
    bool field = false, bottom = false;
    // With separate colour planes, a two-bit plane id comes before frame_num.
    if ((sps.separateColourPlane && !br.u(2, &v)) || !br.u(int(sps.log2MaxFrameNum), &frameNum))
        return {};
    if (!sps.frameMbsOnly && (!br.flag(&field) || (field && !br.flag(&bottom))))
        return {};
    const bool idr = type == 5;
    // An IDR slice carries an id here, which is skipped.
    if (idr && !br.skipUe())
        return {};
    qint32 deltaBottom = 0, delta0 = 0, delta1 = 0;
    // The bottom-field delta is present only in frame pictures, and only when the picture set says
    // so.
    const bool bottomDelta = pps.bottomFieldPicOrderInFramePresent && !field;
    if (sps.pocType == 0 && (!br.u(int(sps.log2MaxPocLsb), &lsb) || (bottomDelta && !br.se(&deltaBottom))))
        return {};
    if (sps.pocType == 1 && !sps.deltaPicOrderAlwaysZero
        && (!br.se(&delta0) || (bottomDelta && !br.se(&delta1))))
        return {};

    // Whether the picture resets the count (memory management operation 5):
    // read up to its reference marking, where the header allows.
    bool reset = false;
    // Every early return leaves reset false, so a header that cannot be read this far counts as
    // one without a reset.
    [&] {
        if (!pps.tailKnown || (pps.redundantPicCntPresent && !br.skipUe()))
            return;
        const quint32 kind = sliceType % 5; // P, B, I, SP, SI
        const bool b = kind == 1, predicted = kind == 0 || kind == 3 || b;
        bool direct = false, override = false;
        if (b && !br.flag(&direct))
            return;
        quint32 l0 = pps.numRefIdxL0, l1 = pps.numRefIdxL1;
        if (predicted) {
            if (!br.flag(&override))
                return;
            quint32 a = 0, c = 0;
            if (override) {
                if (!br.ue(&a) || a > 31 || (b && (!br.ue(&c) || c > 31)))
                    return;
                l0 = a + 1;
                if (b)
                    l1 = c + 1;
            }
        }
        if (predicted && (!SkipListModification(br) || (b && !SkipListModification(br))))
            return;
        if ((pps.weightedPred && (kind == 0 || kind == 3)) || (pps.weightedBipredIdc == 1 && b)) {
            const bool chroma = sps.chromaArrayType != 0;
            if (!br.skipUe(chroma ? 2 : 1) || !SkipWeights(br, l0, chroma) || (b && !SkipWeights(br, l1, chroma)))
                return;
        }
        // Only reference pictures carry marking, and an IDR's marking has no operations, so
        // neither of these can reset the count.
        if (refIdc == 0)
            return;
        if (idr)
            return;
        bool adaptive = false;
        if (!br.flag(&adaptive) || !adaptive)
            return;
        for (int n = 0; n < 100; ++n) {
            quint32 op = 0;
            if (!br.ue(&op) || op > 6)
                return;
            if (op == 0)
                return;
            if (op == 5)
                reset = true;
            // Operations 1, 2, 4 and 6 carry one value, 3 carries two, and 5 none. The loop ends
            // at op 0, at an unreadable or out-of-range op, or after 100 operations.
            const int values = (op == 1 || op == 2 || op == 4 || op == 6) ? 1 : op == 3 ? 2 : 0;
            if (!br.skipUe(values))
                return;
        }
    }();

    // A period begins at each IDR and at the first slice seen, so pictures before any IDR still
    // get a period of their own, starting at 1.
    if (idr || !started_)
        ++period_;
    started_ = true;
    qint64 top = 0, bot = 0;
    if (sps.pocType == 0) {
        if (idr)
            prevMsb_ = prevLsb_ = 0;
        // Example: log2MaxPocLsb 4 gives maxLsb 16. prevLsb 14 and lsb 2 differ by 12, which is at
        // least 8, so the count wrapped: msb grows by 16 and top is 18.
        const qint64 maxLsb = qint64(1) << sps.log2MaxPocLsb;
        qint64 msb = prevMsb_;
        if (lsb < prevLsb_ && prevLsb_ - lsb >= maxLsb / 2)
            msb = prevMsb_ + maxLsb;
        else if (lsb > prevLsb_ && lsb - prevLsb_ > maxLsb / 2)
            msb = prevMsb_ - maxLsb;
        top = msb + lsb;
        bot = field ? msb + lsb : top + deltaBottom;
        // Only reference pictures become the base for the next picture's wrap check.
        if (refIdc != 0) {
            prevMsb_ = msb;
            prevLsb_ = lsb;
        }
    } else {
        // The offset grows by maxFrameNum whenever frame_num falls below the previous one.
        // Example: log2MaxFrameNum 4, previous 15 and current 1 add 16.
        const qint64 maxFrameNum = qint64(1) << sps.log2MaxFrameNum;
        qint64 frameNumOffset = prevFrameNumOffset_;
        if (idr)
            frameNumOffset = 0;
        else if (prevFrameNum_ > frameNum)
            frameNumOffset += maxFrameNum;
        if (sps.pocType == 1) {
            const qint64 cycle = qint64(sps.offsetForRefFrame.size());
            // With an empty cycle the expected count stays 0, and a non-reference picture counts
            // from the frame number before it.
            qint64 absFrameNum = cycle != 0 ? frameNumOffset + frameNum : 0;
            if (refIdc == 0 && absFrameNum > 0)
                --absFrameNum;
            __int128 expected = 0;
            if (absFrameNum > 0) {
                // Example: offsets {2, 3} and absFrameNum 5 give cycles 2 and inCycle 0, so
                // expected is 2 × 5 + 2 = 12.
                const qint64 cycles = (absFrameNum - 1) / cycle, inCycle = (absFrameNum - 1) % cycle;
                const qint64 perCycle = std::accumulate(sps.offsetForRefFrame.begin(), sps.offsetForRefFrame.end(), qint64(0));
                expected = __int128(cycles) * perCycle;
                for (qint64 i = 0; i <= inCycle; ++i)
                    expected += sps.offsetForRefFrame[size_t(i)];
            }
            if (refIdc == 0)
                expected += sps.offsetForNonRefPic;
            top = Clamp(expected + delta0);
            bot = field ? Clamp(expected + sps.offsetForTopToBottomField + delta0)
                        : Clamp(__int128(top) + sps.offsetForTopToBottomField + delta1);
        } else {
            // Twice the absolute frame number, one less for non-reference pictures, and 0 for an
            // IDR. Example: offset 16, frame_num 1, reference picture: 34.
            const qint64 t = idr ? 0 : 2 * (frameNumOffset + frameNum) - (refIdc == 0 ? 1 : 0);
            top = bot = t;
        }
        // After a reset, the next picture counts frame numbers from zero.
        prevFrameNumOffset_ = reset ? 0 : frameNumOffset;
        prevFrameNum_ = reset ? 0 : frameNum;
    }
    PictureOrder order;
    order.known = true;
    // A frame takes the smaller of its two field counts; a field takes its own.
    order.count = field ? (bottom ? bot : top) : std::min(top, bot);
    if (reset) {
        // The picture is shown after every picture before it, and what
        // follows counts from it.
        ++period_;
        if (sps.pocType == 0 && refIdc != 0) {
            prevMsb_ = 0;
            // prevLsb becomes the top field's count once the picture's own count is moved to 0.
            // Example: top 10 and bottom 9 give 1.
            prevLsb_ = field && bottom ? 0 : top - order.count;
        }
        order.count = 0;
    }
    order.period = period_;
    return order;
}

PictureOrder PictureOrderCounter::addSample(MediaReader& r, quint64 at, quint64 size)
{
    const quint64 end = at + size;
    quint64 p = at;
    std::vector<uchar> unit;
    // At most 64 units are read, each needing a length field with at least one byte after it
    // before end.
    for (int n = 0; n < kUnitsBeforeSlice && p < end && end - p > quint64(lengthSize_); ++n) {
        uchar f[4] = {0, 0, 0, 0};
        if (r.peek(p, f, size_t(lengthSize_)) != size_t(lengthSize_))
            return {};
        quint64 length = 0;
        for (int i = 0; i < lengthSize_; ++i)
            length = (length << 8) | f[i];
        p += quint64(lengthSize_);
        if (length == 0 || length > end - p)
            return {};
        uchar header = 0;
        if (r.peek(p, &header, 1) != 1)
            return {};
        const int type = header & 31;
        if (type == 7 || type == 8 || type == 1 || type == 5) {
            const bool slice = type == 1 || type == 5;
            // Only a unit's start is copied. The extra 64 bytes leave room for emulation
            // prevention bytes, which Payload drops before counting toward its cap.
            unit.resize(size_t(std::min<quint64>(length, slice ? kSliceHeaderBytes + 64 : kParameterSetBytes + 64)));
            // peek returns how many bytes lie inside the file, and the unit is cut to those.
            unit.resize(r.peek(p, unit.data(), unit.size()));
            const PictureOrder order = addUnit(unit.data(), unit.size());
            // The first slice decides. Later slices of the sample are not read, so each picture
            // moves the count state once.
            if (slice)
                return order;
        }
        p += length;
    }
    return {};
}

// ---------------------------------------------------------------- composition offsets

bool CompositionOffsets(const std::vector<PictureOrder>& given, const std::vector<quint64>& decodeTimes,
                        std::vector<quint32>* offsets, quint64* firstShown, std::vector<bool>* known)
{
    const size_t n = given.size();
    // Decoding times must strictly increase.
    if (n == 0 || decodeTimes.size() != n)
        return false;
    for (size_t i = 1; i < n; ++i)
        if (decodeTimes[i] <= decodeTimes[i - 1])
            return false;
    // Works on a copy, so the orders dropped below do not touch the caller's vector.
    std::vector<PictureOrder> order = given;
    std::vector<size_t> shown(n), rank(n);
    // A picture whose count moves it further than a decoder reorders is
    // damaged: it is shown where it was decoded, and the rest is sorted again.
    for (int round = 0;; ++round) {
        size_t read = 0;
        PictureOrder last;
        last.count = std::numeric_limits<qint64>::min();
        std::vector<PictureOrder> key(n);
        // An unknown picture takes the key of the last known picture decoded before it, and
        // stable_sort keeps it behind that picture. Unknown pictures before any known one get the
        // lowest key and sort first.
        for (size_t i = 0; i < n; ++i) {
            if (order[i].known) {
                ++read;
                last = order[i];
            }
            key[i] = order[i].known ? order[i] : last;
        }
        // At least half the orders must be known, counted again each round as pictures are
        // dropped.
        if (read * 2 < n)
            return false;
        std::iota(shown.begin(), shown.end(), size_t(0));
        std::stable_sort(shown.begin(), shown.end(), [&](size_t a, size_t b) {
            return key[a].period != key[b].period ? key[a].period < key[b].period : key[a].count < key[b].count;
        });
        for (size_t j = 0; j < n; ++j)
            rank[shown[j]] = j;
        bool moved = false;
        for (size_t i = 0; i < n; ++i) {
            // Example: a picture decoded 3rd whose count places it 30th moves 27 places, more than
            // 16, and loses its order. The next round sorts again without it, and a fourth round
            // that still drops some picture fails.
            if ((rank[i] > i ? rank[i] - i : i - rank[i]) > kReorderReach && order[i].known) {
                order[i].known = false;
                moved = true;
            }
        }
        if (!moved)
            break;
        if (round == 3)
            return false;
    }
    // The j-th picture shown takes the j-th decoding time, delayed so that
    // none is shown before it is decoded.
    quint64 delay = 0;
    // Example: decode times 0, 10, 20 with shown order 0, 2, 1. The second slot takes picture 2,
    // decoded at 20 against time 10, so delay is 10. Offsets become 10, 20, 0 for pictures 0, 1,
    // 2, and firstShown is 10.
    for (size_t j = 0; j < n; ++j)
        if (decodeTimes[shown[j]] > decodeTimes[j])
            delay = std::max(delay, decodeTimes[shown[j]] - decodeTimes[j]);
    offsets->assign(n, 0);
    for (size_t j = 0; j < n; ++j) {
        const quint64 offset = decodeTimes[j] + delay - decodeTimes[shown[j]];
        // An offset beyond the signed 32-bit range fails the whole call.
        if (offset > 0x7FFFFFFFull)
            return false;
        (*offsets)[shown[j]] = quint32(offset);
    }
    *firstShown = decodeTimes[0] + delay;
    // known reports the flags after the drops above, not the orders as given.
    if (known) {
        known->resize(n);
        for (size_t i = 0; i < n; ++i)
            (*known)[i] = order[i].known;
    }
    return true;
}

} // namespace h264
