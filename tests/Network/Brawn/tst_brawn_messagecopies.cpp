// Whole messages: the pool and the shared empty message, full and lightweight copies, making
// fields private, copying, sharing and moving names (also within one message while its
// table grows), equality, subsets and field comparison, and clones of every data array.
#include "Network/Brawn/util/Message.h"
#include "Network/Brawn/util/SetupSystem.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

using namespace Brawn;
using Brawn_message_imp::AbstractDataArray;
using Brawn_message_imp::MessageField;

namespace {

// Adds nothing to RefCountable, so it offers no way to flatten or compare itself. The tests use it
// as a tag, where the pointer alone tells one object from another.
class CountedBrawnMessagecopies : public RefCountable
{
};

// Reads index 0, 1, 2 and so on until FindInt32 first fails, so an absent name gives an empty
// vector. Comparing the whole vector checks values, order and count in one step.
std::vector<int32_t> Int32sBrawnMessagecopies(const Message& m, const char* name)
{
  std::vector<int32_t> values;
  int32_t v = 0;
  for (uint32_t i = 0; m.FindInt32(name, i, v).IsOK(); ++i) {
    values.push_back(v);
  }
  return values;
}

// Gives the names in iteration order, not sorted, because some tests check the place a field takes
// as well as its presence.
std::vector<String> NamesBrawnMessagecopies(const Message& m)
{
  std::vector<String> names;
  for (MessageFieldNameIterator it(m); it.HasData(); it.Advance()) {
    names.push_back(it.GetFieldName());
  }
  return names;
}

// Builds a message with what 1 and the field "f" holding 1, 2, 3. Several items are needed: they
// put the field into array form, which the sharing tests rely on, while a lone item is held
// without an array. Each call gives a separate message, so two results can be equal without being
// the same object.
Ref<Message> ThreeLongs()
{
  Ref<Message> m = GetMessageFromPool(1);
  for (int32_t i = 1; i <= 3; ++i) {
    (void)m->AddInt32("f", i);
  }
  return m;
}

// Joins prefix and number without a separator: Numbered("f", 3) gives "f3".
String Numbered(const char* prefix, int i)
{
  return String(prefix) + String(std::to_string(i).c_str());
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with initTestCase before the first
// and cleanupTestCase after the last. Each test builds its own messages, while the setup object
// stays alive across the tests.
class TestBrawnMessageCopies : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { _setup = new CompleteSetupSystem(false); }
  void cleanupTestCase() { delete _setup; }

  void pooledMessagesComeBackEmpty();
  void emptyMessageIsShared();
  void fullCopyIsPrivate();
  void lightweightCopySharesArrays();
  void lightweightCopyOfSingleItems();
  void nestedMessagesAndObjectsInCopies();
  void copyShareAndMoveNames();
  void namesWithinOneMessageWhileTheTableGrows();
  void swapContents();
  void equality();
  void subsets();
  void fieldComparison();
  void clonesOfEveryArray();

private:
  CompleteSetupSystem* _setup = nullptr;
};

void TestBrawnMessageCopies::pooledMessagesComeBackEmpty()
{
  // Kept only to compare addresses after the reference is gone. It must not be dereferenced, since
  // by then the message belongs to the pool again.
  Message* first = nullptr;
  {
    Ref<Message> m = GetMessageFromPool(7);
    QVERIFY(m);
    QCOMPARE(m->what, 7u);
    QCOMPARE(m->GetNumNames(), 0u);
    QVERIFY(m->GetManager() == &GetMessagePool());
    // Enough fields that the table grows past its first size.
    for (int i = 0; i < 20; ++i) {
      QCOMPARE(m->AddInt32(Numbered("f", i), i), STATUS_OK);
    }
    // Shows that the table really grew and holds storage of its own. Without this, the HasStorage
    // check further down would prove little.
    QVERIFY(m->GetFieldTable().GetTableSize() > 7);
    first = m.GetItemPointer();
  }
  // The end of the block above dropped the last reference and gave the message back. This request
  // is expected to get that same object, so nothing may take a message from the pool in between.
  Ref<Message> again = GetMessageFromPool(9);
  QCOMPARE(again.GetItemPointer(), first);
  QCOMPARE(again->what, 9u);
  QCOMPARE(again->GetNumNames(), 0u);
  // Zero names alone could also mean a cleared table that keeps its memory. This checks that the
  // grown table was given up as well.
  QVERIFY(!again->GetFieldTable().HasStorage());
  Ref<Message> zero = GetMessageFromPool();
  QCOMPARE(zero->what, 0u);

  // A message from a pool of the caller's.
  MessagePool pool;
  {
    // The block makes the three references end before the pool's idle objects are counted. The
    // pool is declared outside it because it must outlive the messages it manages.
    Ref<Message> own = GetMessageFromPool(pool, 3);
    QVERIFY(own->GetManager() == &pool);
    (void)own->AddString("s", "x");
    // This overload takes a message instead of a number, so the copy gets its what, 3, from the
    // source.
    Ref<Message> copy = GetMessageFromPool(pool, *own);
    QCOMPARE(copy->what, 3u);
    QVERIFY(*copy == *own);
    Ref<Message> light = GetLightweightCopyOfMessageFromPool(pool, *own);
    QVERIFY(*light == *own);
  }
  // Every message is back: the one slab lies idle.
  QCOMPARE(pool.GetNumCachedObjects(), MessagePool::NUM_OBJECTS_PER_SLAB);
}

void TestBrawnMessageCopies::emptyMessageIsShared()
{
  // Bound as references, not copies, so that comparing &a with &b tests whether both calls answer
  // the very same handle, beyond merely pointing at the same message.
  const ConstRef<Message>& a = GetEmptyMessageRef();
  const ConstRef<Message>& b = GetEmptyMessageRef();
  QCOMPARE(a.GetItemPointer(), b.GetItemPointer());
  QCOMPARE(&a, &b);
  // The handle does not count, which is why the message's reference count is still 0 below
  // although a handle points at it.
  QVERIFY(!a.IsRefCounting());
  QCOMPARE(a->what, 0u);
  QCOMPARE(a->GetNumNames(), 0u);
  QCOMPARE(a.GetItemPointer(), &GetEmptyMessage());
  QCOMPARE(a->GetRefCount(), 0);
}

void TestBrawnMessageCopies::fullCopyIsPrivate()
{
  Ref<Message> source = ThreeLongs();
  (void)source->AddString("s", "one");
  (void)source->AddString("s", "two");
  // Runs the same checks on four ways to copy: assignment, a pooled copy, the copy constructor,
  // and CopyFromImplementation. The source is used again in each round, so a change that leaked
  // into it would also upset the rounds that follow.
  for (int form = 0; form < 4; ++form) {
    Message copy;
    Ref<Message> pooled;
    // Points at the local copy except in form 1, where it points at the pooled message. The pooled
    // reference is declared out here so that it keeps that message alive through the checks.
    Message* target = &copy;
    if (form == 0) {
      copy = *source;
    } else if (form == 1) {
      pooled = GetMessageFromPool(*source);
      target = pooled.GetItemPointer();
    } else if (form == 2) {
      Message constructed(*source);
      // Swapping carries the constructed contents into the outer message, so they are still there
      // for the checks after the local one is destroyed.
      copy.SwapContents(constructed);
    } else {
      QCOMPARE(copy.CopyFromImplementation(*source), STATUS_OK);
    }
    QCOMPARE(target->what, 1u);
    QVERIFY(*target == *source);
    // One edit appends to the integers and the next replaces the first of two strings. Together
    // they test that neither array is shared with the source.
    QCOMPARE(target->AddInt32("f", 4), STATUS_OK);
    QCOMPARE(target->ReplaceString(false, "s", 0, "changed"), STATUS_OK);
    QCOMPARE(Int32sBrawnMessagecopies(*source, "f"), (std::vector<int32_t>{1, 2, 3}));
    String s;
    QCOMPARE(source->FindString("s", 0, s), STATUS_OK);
    QCOMPARE(s, String("one"));
    QVERIFY(*target != *source);
  }
  // Clone answers a heap message equal to the source.
  Message* clone = source->Clone();
  QVERIFY(clone != nullptr);
  QVERIFY(*clone == *source);
  // Without a manager the clone belongs to no pool, so the caller must delete it, as is done
  // below.
  QVERIFY(clone->GetManager() == nullptr);
  QCOMPARE(clone->AddInt32("f", 5), STATUS_OK);
  QCOMPARE(Int32sBrawnMessagecopies(*source, "f"), (std::vector<int32_t>{1, 2, 3}));
  delete clone;
  // A message given as a flattenable of another kind is copied by its bytes.
  Message fromBuffer;
  ByteBuffer notAMessage;
  // An empty byte buffer holds no bytes that could be read as a message, so the copy has to report
  // failure.
  QCOMPARE(fromBuffer.CopyFromImplementation(notAMessage), STATUS_FAILED);
  // Assigning a message that only a field of the target holds.
  Ref<Message> holder = GetMessageFromPool(10);
  {
    // The block drops the local reference, leaving the field in the holder as the only owner of
    // this message.
    Ref<Message> inner = ThreeLongs();
    (void)holder->AddMessage("inner", inner);
  }
  Ref<Message> inner;
  QCOMPARE(holder->FindMessage("inner", 0, inner), STATUS_OK);
  // After the Reset below, only the holder's own field keeps this message alive. The assignment
  // replaces the holder's fields, so it must not release the source before it has finished reading
  // it. If it works, what goes from 10 to 1 and "f" arrives complete.
  Message* innerRaw = inner.GetItemPointer();
  inner.Reset();
  *holder = *innerRaw;
  QCOMPARE(holder->what, 1u);
  QCOMPARE(Int32sBrawnMessagecopies(*holder, "f"), (std::vector<int32_t>{1, 2, 3}));
}

void TestBrawnMessageCopies::lightweightCopySharesArrays()
{
  Ref<Message> source = ThreeLongs();
  Ref<Message> light = GetLightweightCopyOfMessageFromPool(*source);
  QVERIFY(light);
  QCOMPARE(light->what, 1u);
  // Equal array pointers prove sharing, where equal values would also fit a full copy.
  QCOMPARE(light->GetMessageField("f", TYPE_CODE_ANY)->GetArray(),
           source->GetMessageField("f", TYPE_CODE_ANY)->GetArray());
  QCOMPARE(light->AddInt32("f", 4), STATUS_OK);
  QCOMPARE(Int32sBrawnMessagecopies(*source, "f"), (std::vector<int32_t>{1, 2, 3, 4}));
  QCOMPARE(Int32sBrawnMessagecopies(*light, "f"), (std::vector<int32_t>{1, 2, 3, 4}));
  // Gives the lightweight copy an array of its own and leaves the source's in place. From then on,
  // adding 5 reaches only the copy, and removing index 0, the value 1, reaches only the source:
  // {1, 2, 3, 4, 5} against {2, 3, 4}.
  QCOMPARE(light->EnsureFieldIsPrivate("f"), STATUS_OK);
  QVERIFY(light->GetMessageField("f", TYPE_CODE_ANY)->GetArray()
          != source->GetMessageField("f", TYPE_CODE_ANY)->GetArray());
  QCOMPARE(light->AddInt32("f", 5), STATUS_OK);
  QCOMPARE(source->RemoveData("f", 0), STATUS_OK);
  QCOMPARE(Int32sBrawnMessagecopies(*source, "f"), (std::vector<int32_t>{2, 3, 4}));
  QCOMPARE(Int32sBrawnMessagecopies(*light, "f"), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  // A private array is left as it is.
  const AbstractDataArray* own = light->GetMessageField("f", TYPE_CODE_ANY)->GetArray();
  QCOMPARE(light->EnsureFieldIsPrivate("f"), STATUS_OK);
  QCOMPARE(light->GetMessageField("f", TYPE_CODE_ANY)->GetArray(), own);
  QCOMPARE(light->EnsureFieldIsPrivate("absent"), STATUS_FAILED);
}

void TestBrawnMessageCopies::lightweightCopyOfSingleItems()
{
  Ref<Message> source = GetMessageFromPool(2);
  (void)source->AddInt32("one", 1);
  // With one item there is no array to share, so the copy has its own value from the start. The
  // second item added below gives the copy {1, 2}, while the source keeps {1}.
  Ref<Message> light = GetLightweightCopyOfMessageFromPool(*source);
  QCOMPARE(light->AddInt32("one", 2), STATUS_OK);
  QCOMPARE(Int32sBrawnMessagecopies(*source, "one"), std::vector<int32_t>{1});
  QCOMPARE(Int32sBrawnMessagecopies(*light, "one"), (std::vector<int32_t>{1, 2}));
}

void TestBrawnMessageCopies::nestedMessagesAndObjectsInCopies()
{
  Ref<Message> source = GetMessageFromPool(3);
  Ref<Message> nested = ThreeLongs();
  Ref<RefCountable> tag(new CountedBrawnMessagecopies);
  const uint8_t raw[3] = {1, 2, 3};
  Ref<ByteBuffer> buffer = GetByteBufferFromPool(3, raw);
  (void)source->AddMessage("m", nested);
  (void)source->AddTag("t", tag);
  (void)source->AddFlat("b", Ref<FlatCountable>(buffer));
  Message copy(*source);
  Ref<Message> copiedNested;
  QCOMPARE(copy.FindMessage("m", 0, copiedNested), STATUS_OK);
  // A full copy goes down into nested messages: another object with equal contents.
  QVERIFY(copiedNested.GetItemPointer() != nested.GetItemPointer());
  QVERIFY(*copiedNested == *nested);
  Ref<RefCountable> copiedTag;
  QCOMPARE(copy.FindTag("t", 0, copiedTag), STATUS_OK);
  QCOMPARE(copiedTag.GetItemPointer(), tag.GetItemPointer()); // not flattenable: stays shared
  Ref<FlatCountable> copiedBuffer;
  QCOMPARE(copy.FindFlat("b", 0, copiedBuffer), STATUS_OK);
  // The cast brings both sides to the same base pointer type, so that the comparison is between
  // addresses of the same subobject.
  QVERIFY(copiedBuffer.GetItemPointer() != static_cast<FlatCountable*>(buffer.GetItemPointer()));
  QCOMPARE(copiedBuffer->FlattenedSize(), 3u);
  // Byte buffers and tags compare by identity: the copy is not equal.
  QVERIFY(!(copy == *source));
  // Taking the buffer out of both messages removes the one difference. What remains is a nested
  // message, compared by contents, and a tag, which is the same object on both sides.
  QCOMPARE(copy.RemoveData("b", 0), STATUS_OK);
  QCOMPARE(source->RemoveData("b", 0), STATUS_OK);
  QVERIFY(copy == *source);

  // Making a single object field private when nothing else holds it changes nothing.
  Message lone;
  (void)lone.AddMessage("m", GetMessageFromPool(4));
  Ref<Message> before;
  QCOMPARE(lone.FindMessage("m", 0, before), STATUS_OK);
  // The address is remembered as a raw pointer and the reference is dropped, because a second
  // holder would make the field count as shared, and making it private would then have to clone
  // the message.
  Message* raw4 = before.GetItemPointer();
  before.Reset();
  QCOMPARE(lone.EnsureFieldIsPrivate("m"), STATUS_OK);
  QCOMPARE(lone.FindMessage("m", 0, before), STATUS_OK);
  QCOMPARE(before.GetItemPointer(), raw4);
}

void TestBrawnMessageCopies::copyShareAndMoveNames()
{
  Ref<Message> source = ThreeLongs();
  (void)source->AddString("s", "text");
  // The field to be overwritten stands between two others, so that a change of its place would
  // show in the order of names.
  Message destination;
  (void)destination.AddString("first", "a");
  (void)destination.AddFloat("target", 1.0f);
  (void)destination.AddString("last", "z");

  // Same name in the same message; an absent name.
  QCOMPARE(source->CopyName("f", *source, "f"), STATUS_OK);
  QCOMPARE(source->ShareName("f", *source, "f"), STATUS_OK);
  QCOMPARE(source->MoveName("f", *source, "f"), STATUS_OK);
  QCOMPARE(source->CopyName("absent", destination, "x"), STATUS_FAILED);
  QCOMPARE(source->ShareName("absent", destination, "x"), STATUS_FAILED);
  QCOMPARE(source->MoveName("absent", destination, "x"), STATUS_FAILED);
  // Moving a name onto itself must not store the field and then remove it as the old name. The
  // three values show that it survived.
  QCOMPARE(Int32sBrawnMessagecopies(*source, "f"), (std::vector<int32_t>{1, 2, 3}));

  // A copy over a field of another type keeps that field's place; it is private.
  QCOMPARE(source->CopyName("f", destination, "target"), STATUS_OK);
  QCOMPARE(NamesBrawnMessagecopies(destination), (std::vector<String>{"first", "target", "last"}));
  // The copy replaced the float together with its type, where adding an integer to the old field
  // would have been a type conflict.
  QCOMPARE(destination.GetFieldTypeForName("target", 0), TYPE_CODE_INT32);
  QCOMPARE(destination.AddInt32("target", 9), STATUS_OK);
  QCOMPARE(Int32sBrawnMessagecopies(*source, "f"), (std::vector<int32_t>{1, 2, 3}));

  // A shared array shows changes made through either name.
  QCOMPARE(source->ShareName("f", destination, "shared"), STATUS_OK);
  QCOMPARE(destination.AddInt32("shared", 4), STATUS_OK);
  QCOMPARE(source->AddInt32("f", 5), STATUS_OK);
  QCOMPARE(Int32sBrawnMessagecopies(destination, "shared"), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  QCOMPARE(Int32sBrawnMessagecopies(*source, "f"), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  // A single string is not held in a shared array, so sharing it acts like a copy: replacing it in
  // the destination leaves "text" in the source.
  QCOMPARE(source->ShareName("s", destination, "single"), STATUS_OK);
  QCOMPARE(destination.ReplaceString(false, "single", 0, "other"), STATUS_OK);
  String s;
  QCOMPARE(source->FindString("s", 0, s), STATUS_OK);
  QCOMPARE(s, String("text"));

  // Moving to another message removes the old name; within one message it renames.
  QCOMPARE(source->MoveName("s", destination, "moved"), STATUS_OK);
  QVERIFY(source->GetMessageField("s", TYPE_CODE_ANY) == nullptr);
  QCOMPARE(destination.FindString("moved", 0, s), STATUS_OK);
  QCOMPARE(s, String("text"));
  // There are six names here: first, target, last, shared, single and moved. A rename must keep
  // that count, and the new name goes to the end of the order.
  const uint32_t count = destination.GetNumNames();
  QCOMPARE(destination.MoveName("first", destination, "renamed"), STATUS_OK);
  QCOMPARE(destination.GetNumNames(), count);
  QVERIFY(destination.GetMessageField("first", TYPE_CODE_ANY) == nullptr);
  QCOMPARE(NamesBrawnMessagecopies(destination).back(), String("renamed"));
  // The target name exists already, so its value "z" is replaced by the moved "a".
  QCOMPARE(destination.MoveName("renamed", destination, "last"), STATUS_OK);
  QCOMPARE(destination.FindString("last", 0, s), STATUS_OK);
  QCOMPARE(s, String("a"));
}

void TestBrawnMessageCopies::namesWithinOneMessageWhileTheTableGrows()
{
  // Each copy of a new name makes the table grow at some point; the stored field and the
  // name given by the table's own key must survive the rebuild.
  for (int op = 0; op < 3; ++op) {
    // Starts with 14 names, s0 and a0 up to s6 and a6. The strings are single items and the
    // integers are arrays of two, so both ways of storing a field are in the table when it is
    // rebuilt.
    Message m;
    for (int i = 0; i < 7; ++i) {
      (void)m.AddString(Numbered("s", i), Numbered("a string long enough for the heap ", i));
      (void)m.AddInt32(Numbered("a", i), i);
      (void)m.AddInt32(Numbered("a", i), i + 100);
    }
    for (int round = 0; round < 40; ++round) {
      // Walking backwards starts at the field added last. Each new name goes to the end, so every
      // round works on the result of the round before: a6 to n0, n0 to n1, and so on up to n39.
      MessageFieldNameIterator it(m, TYPE_CODE_ANY, ITERATE_BACKWARDS);
      // A reference into the table, deliberately not a copy: the call below gets a name whose
      // storage it may itself move or remove.
      const String& oldName = it.GetFieldName();
      const String newName = Numbered("n", round);
      // Read before the call, because afterwards the field under the iterator may have moved or,
      // with MoveName, be gone.
      const uint32_t type = it.GetField().TypeCode();
      Status result;
      if (op == 0) {
        result = m.CopyName(oldName, m, newName);
      } else if (op == 1) {
        result = m.ShareName(oldName, m, newName);
      } else {
        result = m.MoveName(oldName, m, newName);
      }
      QCOMPARE(result, STATUS_OK);
      QCOMPARE(m.GetFieldTypeForName(newName, 0), type);
    }
    // Copying and sharing add one name in each of 40 rounds, 14 + 40 = 54, while moving only
    // renames and stays at 14.
    QCOMPARE(m.GetNumNames(), (op == 2) ? 14u : 54u);
    // The values that went round survive: the last field holds a string or two integers.
    String s;
    int32_t v = 0;
    QVERIFY(m.FindString("n39", 0, s).IsOK() || m.FindInt32("n39", 1, v).IsOK());
    // MoveName renamed a6 in its first round, so the original field can be checked only for the
    // other two operations.
    if (op != 2) {
      QCOMPARE(Int32sBrawnMessagecopies(m, "a6"), (std::vector<int32_t>{6, 106}));
    }
  }
}

void TestBrawnMessageCopies::swapContents()
{
  Message a(1);
  Message b(2);
  (void)a.AddInt32("a", 1);
  (void)b.AddString("b", "x");
  (void)b.AddString("c", "y");
  // Created before the swap on purpose, while its field still belongs to the first message.
  MessageFieldNameIterator walk(a);
  a.SwapContents(b);
  QCOMPARE(a.what, 2u);
  QCOMPARE(b.what, 1u);
  QCOMPARE(NamesBrawnMessagecopies(a), (std::vector<String>{"b", "c"}));
  QCOMPARE(NamesBrawnMessagecopies(b), std::vector<String>{"a"});
  // The walk follows its fields into the other message.
  QVERIFY(walk.HasData());
  QCOMPARE(walk.GetFieldName(), String("a"));
  // Swapping a message with itself must leave it as it was.
  a.SwapContents(a);
  QCOMPARE(a.what, 2u);
}

void TestBrawnMessageCopies::equality()
{
  Message a(5);
  Message b(5);
  (void)a.AddInt32("x", 1);
  (void)a.AddString("y", "s");
  (void)b.AddString("y", "s");
  (void)b.AddInt32("x", 1);
  QVERIFY(a == b); // order does not matter
  b.what = 6;
  QVERIFY(!(a == b));
  b.what = 5;
  (void)b.AddInt32("x", 2);
  QVERIFY(a != b);
  // Brings "x" back to the single value 1. Its items may now sit in an array of one, while the
  // other message holds a plain item, and the two must still count as equal.
  QCOMPARE(b.RemoveData("x", 1), STATUS_OK);
  QVERIFY(a == b);
  (void)b.AddBool("z", true);
  QVERIFY(a != b);

  // A NaN equals nothing, but a message equals itself.
  Message n(1);
  (void)n.AddDouble("d", std::numeric_limits<double>::quiet_NaN());
  // The number does not equal itself, so this can hold only if identity is decided before
  // contents. The copy below is another object, so its contents are compared and the NaN makes it
  // unequal.
  QVERIFY(n == n);
  Message copy(n);
  QVERIFY(!(copy == n));
  // -0 equals +0.
  Message z1;
  // The two zeros differ in their sign bit, so the equality below needs a comparison by value, not
  // by bytes.
  Message z2;
  (void)z1.AddFloat("f", -0.0f);
  (void)z2.AddFloat("f", 0.0f);
  QVERIFY(z1 == z2);
}

void TestBrawnMessageCopies::subsets()
{
  Message a;
  Message ab;
  (void)a.AddInt32("A", 1);
  (void)ab.AddInt32("A", 1);
  (void)ab.AddInt32("B", 2);
  // The check goes one way: each field of the left message must be found in the right one, and
  // extra fields on the right, such as "B", do not matter.
  QVERIFY(a.FieldsAreSubsetOf(ab, true));
  QVERIFY(!ab.FieldsAreSubsetOf(a, true));
  (void)ab.ReplaceInt32(false, "A", 0, 7);
  QVERIFY(!a.FieldsAreSubsetOf(ab, true));
  // With the flag false, the values 1 and 7 under "A" are not compared, so the field still
  // matches.
  QVERIFY(a.FieldsAreSubsetOf(ab, false));
  // A message without fields has nothing that could be lacking, so it is a subset of any other.
  QVERIFY(Message().FieldsAreSubsetOf(a, true));
}

void TestBrawnMessageCopies::fieldComparison()
{
  // Without contents, only types and counts matter.
  Message a;
  Message b;
  for (int32_t i = 0; i < 3; ++i) {
    (void)a.AddInt32("l", i);
    (void)b.AddInt32("l", i * 10);
  }
  // Taken after the last field was added, since these pointers lead into the messages and a later
  // change could make them stale. The fields hold 0, 1, 2 and 0, 10, 20: same type and count,
  // different contents.
  const MessageField* fa = a.GetMessageField("l", TYPE_CODE_ANY);
  const MessageField* fb = b.GetMessageField("l", TYPE_CODE_ANY);
  QVERIFY(fa->IsEqualTo(*fb, false));
  QVERIFY(!fa->IsEqualTo(*fb, true));

  // Tags: the same object only. Byte buffers: the same buffer only, when both are single.
  Ref<RefCountable> t1(new CountedBrawnMessagecopies);
  Ref<RefCountable> t2(new CountedBrawnMessagecopies);
  const uint8_t raw[2] = {4, 5};
  Ref<FlatCountable> b1(GetByteBufferFromPool(2, raw));
  // Holds the same bytes as the first buffer but is another object, so only a comparison by
  // identity can tell them apart.
  Ref<FlatCountable> b2(GetByteBufferFromPool(2, raw));
  Message m;
  (void)m.AddTag("t1", t1);
  (void)m.AddTag("t1again", t1);
  (void)m.AddTag("t2", t2);
  (void)m.AddFlat("b1", b1);
  (void)m.AddFlat("b1again", b1);
  (void)m.AddFlat("b2", b2);
  // Looks the field up anew on each call, so no field pointer is kept while the message changes.
  const auto field = [&m](const char* name) { return m.GetMessageField(name, TYPE_CODE_ANY); };
  QVERIFY(field("t1")->IsEqualTo(*field("t1again"), true));
  QVERIFY(!field("t1")->IsEqualTo(*field("t2"), true));
  QVERIFY(field("b1")->IsEqualTo(*field("b1again"), true));
  QVERIFY(!field("b1")->IsEqualTo(*field("b2"), true));
  // A single buffer against an array of one: equal bytes will do.
  Message arrays;
  (void)arrays.AddFlat("b", b2);
  (void)arrays.AddFlat("b", b2);
  // Adding two items and removing one is how the test gets an array with a single item, since one
  // add alone would make no array. The next check confirms that the array stays.
  QCOMPARE(arrays.RemoveData("b", 1), STATUS_OK);
  QVERIFY(arrays.GetMessageField("b", TYPE_CODE_ANY)->HasArray());
  QVERIFY(field("b1")->IsEqualTo(*arrays.GetMessageField("b", TYPE_CODE_ANY), true));
  // Tested in both directions, because the left side decides which way of storing the item the
  // comparison starts from.
  QVERIFY(arrays.GetMessageField("b", TYPE_CODE_ANY)->IsEqualTo(*field("b1"), true));
  // A single integer against an array of one integer, and of another value.
  (void)arrays.AddInt32("i", 3);
  (void)arrays.AddInt32("i", 4);
  QCOMPARE(arrays.RemoveData("i", 1), STATUS_OK);
  Message single;
  (void)single.AddInt32("i", 3);
  // Compares the plain 3 with the array holding only 3. After the replacement below it is 5
  // against 3, which must fail.
  QVERIFY(single.GetMessageField("i", TYPE_CODE_ANY)->IsEqualTo(*arrays.GetMessageField("i", TYPE_CODE_ANY), true));
  (void)single.ReplaceInt32(false, "i", 0, 5);
  QVERIFY(!single.GetMessageField("i", TYPE_CODE_ANY)->IsEqualTo(*arrays.GetMessageField("i", TYPE_CODE_ANY), true));
  // Different types never match, whatever the contents flag.
  (void)single.AddInt16("s", 3);
  // Both fields hold one item with the value 3, so only the types, int16 and int32, can make them
  // differ.
  QVERIFY(!single.GetMessageField("s", TYPE_CODE_ANY)->IsEqualTo(*arrays.GetMessageField("i", TYPE_CODE_ANY), false));

  // Messages by contents: equal what and fields, wherever they come from.
  Message outer1;
  Message outer2;
  (void)outer1.AddMessage("m", ThreeLongs());
  (void)outer2.AddMessage("m", ThreeLongs());
  // The two nested messages come from separate calls, so equality here cannot rest on a shared
  // pointer.
  QVERIFY(outer1 == outer2);
  (void)outer1.AddMessage("m", ThreeLongs());
  (void)outer2.AddMessage("m", GetMessageFromPool(1));
  // The second nested messages both have what 1, but one has the field "f" and the other has none,
  // so the fields alone decide.
  QVERIFY(outer1 != outer2);
}

void TestBrawnMessageCopies::clonesOfEveryArray()
{
  const uint32_t user = MakeTypeCode('U', 'S', 'E', 'R');
  Ref<RefCountable> tag(new CountedBrawnMessagecopies);
  Ref<Message> inner = ThreeLongs();
  const uint8_t raw[2] = {1, 2};
  Ref<FlatCountable> buffer(GetByteBufferFromPool(2, raw));
  Message m;
  // Two rounds put two items into each field, which forces array form. The loop further down needs
  // an array in each field to clone.
  for (int i = 0; i < 2; ++i) {
    (void)m.AddBool("bool", i == 0);
    (void)m.AddInt8("int8", int8_t(i));
    (void)m.AddInt16("int16", int16_t(i));
    (void)m.AddInt32("int32", i);
    (void)m.AddInt64("int64", i);
    (void)m.AddFloat("float", float(i));
    (void)m.AddDouble("double", i);
    (void)m.AddPointer("pointer", &m);
    (void)m.AddPoint("point", Point(i, 1));
    (void)m.AddRect("rect", Rect(i, 1, 2, 3));
    (void)m.AddString("string", "s");
    (void)m.AddMessage("message", inner);
    (void)m.AddTag("tag", tag);
    (void)m.AddFlatAux("user", buffer, user, false);
  }
  QCOMPARE(m.GetNumNames(), 14u);
  for (MessageFieldNameIterator it(m); it.HasData(); it.Advance()) {
    const AbstractDataArray* array = it.GetField().GetArray();
    QVERIFY(array != nullptr);
    Ref<AbstractDataArray> clone = array->Clone();
    QVERIFY2(clone, it.GetFieldName().Cstr());
    QVERIFY(clone.GetItemPointer() != array);
    // Bound to a reference first, so that typeid below reports the dynamic type of the clone and
    // not the type of the handle.
    const AbstractDataArray& cloned = *clone.GetItemPointer();
    QVERIFY(typeid(cloned) == typeid(*array));
    QCOMPARE(clone->TypeCode(), array->TypeCode());
    QCOMPARE(clone->GetNumItems(), 2u);
    // A manager shows that the clone came from a pool, to which it returns when its last reference
    // goes.
    QVERIFY(clone->GetManager() != nullptr);
    QVERIFY2(clone->AreContentsEqual(array), it.GetFieldName().Cstr());
    // References: the clone names the same objects.
    for (uint32_t i = 0; i < 2; ++i) {
      QCOMPARE(clone->GetItemAtAsRefCountableRef(i).GetItemPointer(),
               array->GetItemAtAsRefCountableRef(i).GetItemPointer());
    }
  }
  // The type code was given to AddFlatAux by the caller, so the clone must carry it over and
  // cannot derive it from its class. The temporary reference keeps the clone alive until the end
  // of the statement.
  QCOMPARE(m.GetMessageField("user", TYPE_CODE_ANY)->GetArray()->Clone()->TypeCode(), user);
  // A clone's strings are copies: changing the clone leaves the source.
  Ref<AbstractDataArray> strings = m.GetMessageField("string", TYPE_CODE_ANY)->GetArray()->Clone();
  const String replacement("other");
  // The item is passed as the address of a String object together with the size of that object,
  // not the length of its text.
  QCOMPARE(strings->ReplaceDataItem(0, &replacement, sizeof(replacement)), STATUS_OK);
  String s;
  QCOMPARE(m.FindString("string", 0, s), STATUS_OK);
  QCOMPARE(s, String("s"));
}

// Supplies a main function with a QCoreApplication, so no GUI is needed. The moc include after it
// is required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestBrawnMessageCopies)
#include "tst_brawn_messagecopies.moc"
