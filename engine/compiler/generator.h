// Turns a syntax tree into instructions for the stack machine.
//
// The code of an expression leaves exactly one more cell on the value stack, and that of a
// statement leaves none. In the comments, [a b] is the top of that stack, with b uppermost.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/compiler/assembly.h"
#include "engine/compiler/diagnostics.h"
#include "engine/compiler/scopes.h"
#include "engine/compiler/syntax_tree.h"

namespace tolvex {

class Generator {
 public:
  // Fills `assembly`, which starts empty.
  Generator(const SyntaxTree& tree, Diagnostics& diagnostics, Assembly& assembly);

  void generateProgram();

 private:
  using Node = syntax::Node;

  // A construct that break or continue can go to, or has to clean up after on its way out.
  struct LoopContext {
    std::optional<Label> break_label;
    std::optional<Label> continue_label;
    std::string_view name;      // of a labelled statement
    bool names_a_loop = false;  // a labelled statement whose `continue` is that of its loop
    int held_cells = 0;         // kept on the stack while the body runs
    bool is_finally = false;    // holds [false], or [exception true]
    int with_count = 0;         // with-scopes and try frames now open directly inside it
    int try_count = 0;
  };

  // Functions, and what every form uses: generator.cpp
  void generateFunctionBody(const syntax::Function& function);
  void generateArgumentsObject(const syntax::Function& function);
  void generateMain();
  void reserveLocals(int count);
  void generateNode(Node node);
  void generateAll(const syntax::NodeList& nodes);

  AssemblyFunction& current() { return assembly_.functions.back(); }
  Label newLabel() { return current().label_count++; }
  void place(Label label) { current().code.push_back(Instruction::label(label)); }
  void emit(Opcode opcode, int32_t operand = 0);
  void emitName(Opcode opcode, std::string_view name);
  void emitCounted(Opcode opcode, int count);
  void emitInteger(int32_t value);
  void emitJumpIf(bool truth, Node condition, Label target);
  void emitNew(int argument_count);
  void emitNewObject();

  // generate_expressions.cpp
  void generate(const syntax::Keyword& keyword);
  void generate(const syntax::Identifier& identifier);
  void generate(const syntax::IntegerLiteral& literal);
  void generate(const syntax::DoubleLiteral& literal);
  void generate(const syntax::StringLiteral& literal);
  void generate(const RegExpLiteral& literal);
  void generate(const syntax::ArrayLiteral& array);
  void generate(const syntax::ObjectLiteral& object);
  void generate(const syntax::NamedProperty& property);
  void generate(const syntax::IndexedProperty& property);
  void generate(const syntax::Call& call);
  void generate(const syntax::New& construction);
  void generate(const syntax::Postfix& postfix);
  void generate(const syntax::Unary& unary);
  void generate(const syntax::Binary& binary);
  void generate(const syntax::Conditional& conditional);
  void generate(const syntax::Assignment& assignment);
  void generateRightOperand(const syntax::Binary& binary);
  void generateLastFirst(const syntax::NodeList& values);
  void genStore(Node target);
  void genDelete(Node target);
  void emitStep(TokenKind operation);

  // generate_statements.cpp
  void generate(const syntax::Empty&) {}
  void generate(const syntax::ExpressionStatement& statement);
  void generate(const syntax::Block& block);
  void generate(const syntax::Var& var);
  void generate(const syntax::NestedFunction& declaration);
  void generate(const syntax::If& statement);
  void generate(const syntax::While& loop);
  void generate(const syntax::DoWhile& loop);
  void generate(const syntax::For& loop);
  void generate(const syntax::ForIn& loop);
  void generate(const syntax::With& with);
  void generate(const syntax::Labelled& labelled);
  void generate(const syntax::Switch& statement);
  Label generateBranch(const syntax::If::Branch& branch);
  int declareLocal(const syntax::Declarator& declarator);
  void generateInContext(const LoopContext& context, Node body);

  // generate_exits.cpp
  void generate(const syntax::Break& statement);
  void generate(const syntax::Continue& statement);
  void generate(const syntax::Return& statement);
  void generate(const syntax::Throw& statement);
  void generate(const syntax::Try& statement);
  void generateCatchClauses(const syntax::Try& statement, Label finally);
  void generateCatchClause(const syntax::Try::Catch& clause, Label next_clause);
  void generateProtected(Node node, Label handler);
  void leaveContextsInside(size_t target);
  void dropCells(int count);

  const SyntaxTree& tree_;
  Diagnostics& diagnostics_;
  Assembly& assembly_;
  Scopes scopes_;
  std::vector<LoopContext> contexts_{1};  // innermost last, above one that stands for the body
  std::string_view function_name_;
  bool inside_with_ = false;
  int line_ = 0;  // of the instructions now being emitted
  int depth_ = 0;
  size_t visits_left_;
};

}  // namespace tolvex
