/******************************************************************************
 Checks.sc: each check reports through FlushResources, which the interpreter
 logs as "Entering room number N": 100 + the check's number when it holds,
 500 + the number when it does not. 999 ends the list.
******************************************************************************/
(include "sci.sh")
(script 50)
(use "Obj")
(use "CheckLib")

(local
	lTable[5] = (3 1 4 1 5)
	lCount
)

(procedure (Check pNumber pHolds)
	(if (pHolds)
		FlushResources((+ 100 pNumber))
	)
	(else
		FlushResources((+ 500 pNumber))
	)
)

(procedure (Count)
	(return paramTotal)
)

(procedure (PassOn pFirst pSecond)
	(return Count(rest pSecond))
)

(procedure (Weigh pA pB pC)
	(return (+ pA (+ (* 10 pB) (* 100 pC))))
)

(procedure (Bump)
	(++ lCount)
	(return TRUE)
)

// A break in a switch leaves the loop around it and drops the switch's value
// from the stack: called often enough, a leak would overflow the stack.
(procedure (Classify pN)
	(var result)
	(= result 0)
	(while (TRUE)
		(switch pN
			(case 1
				(= result 10)
				(break)
			)
			(case 2
				(= result 20)
				(break)
			)
			(default
				(= result 30)
				(break)
			)
		)
	)
	(return result)
)

(class Derived of CheckBase
	(properties
		extra 5
	)

	(method (describe)
		(return (+ (super:describe()) 10))
	)

	(method (selfDouble)
		(return (self:double()))
	)
)

(instance derived of Derived
	(properties
		value 21
	)
)

(procedure public (RunChecks)
	(var i, total, obj, buf[4], minusOne)
	// Arithmetic.
	Check(1 (== (+ 2 3) 5))
	Check(2 (== (- 10 3) 7))
	Check(3 (== (* 6 7) 42))
	Check(4 (== (/ 17 5) 3))
	Check(5 (== (% 17 5) 2))
	Check(6 (== (<< 1 4) 16))
	Check(7 (== (>> 256 4) 16))
	Check(8 (== (& 12 10) 8))
	Check(9 (== (| 12 10) 14))
	Check(10 (== (^ 12 10) 6))
	Check(11 (== (+ (neg 5) 5) 0))
	Check(12 (== (bnot 0) -1))
	(= minusOne -1)
	Check(13 (< minusOne 1))
	Check(14 (>u minusOne 1))
	Check(15 (not (== 1 2)))
	// Loops.
	(= total 0)
	(= i 1)
	(while (<= i 10)
		(+= total i)
		(++ i)
	)
	Check(16 (== total 55))
	(= total 0)
	(for ((= i 0)) (< i 5) ((++ i))
		(+= total lTable[i])
	)
	Check(17 (== total 14))
	(= i 0)
	(do
		(++ i)
	) while (< i 3)
	Check(18 (== i 3))
	// Switch, break out of a switch, and if / else.
	Check(19 (== Classify(1) 10))
	Check(20 (== Classify(2) 20))
	Check(21 (== Classify(9) 30))
	(= total 0)
	(for ((= i 0)) (< i 500) ((++ i))
		(+= total Classify(1))
	)
	Check(42 (== total 5000))
	(if (== Classify(2) 20)
		(= i 1)
	)
	(else
		(= i 2)
	)
	Check(22 (== i 1))
	// and / or stop as soon as the outcome is known; groups keep their grouping.
	(= lCount 0)
	(if ((== 1 2) and Bump())
		(= lCount 100)
	)
	(if ((== 1 1) or Bump())
		(+= lCount 10)
	)
	Check(23 (== lCount 10))
	(if (((== 1 1) or (== 1 2)) and (== 2 3))
		(= i 100)
	)
	(else
		(= i 0)
	)
	Check(24 (== i 0))
	// Arrays: a temporary array and a local array with initial values.
	(= buf[2] 9)
	(= buf[3] (+ buf[2] 1))
	Check(25 (== buf[3] 10))
	Check(26 (== lTable[2] 4))
	// Parameters: the argument count and &rest.
	Check(27 (== Count(1 2 3) 3))
	Check(28 (== PassOn(7 8 9) 2))
	Check(29 (== Weigh(1 2 3) 321))
	// Sends, inheritance and another script's class and procedure.
	Check(30 (== (send derived:describe()) 11))
	Check(31 (== (send derived:double()) 42))
	Check(32 (== (send derived:step) 2))
	Check(33 (== (send derived:extra) 5))
	Check(34 (== (send derived:selfDouble()) 42))
	(send derived: value(3) step(4))
	Check(35 (== (send derived:addTo(1 2)) 6))
	(= obj derived)
	Check(36 (== (send obj:step) 4))
	Check(37 (== (send CheckBase:value) 7))
	Check(38 (== Triple(5) 15))
	Check(39 (== (send (ScriptID(60 0)):double()) 80))
	// A string in the script, handed to the kernel.
	Check(40 (== StrLen("hello") 5))
	// An object's name, a string of its script that the kernel reads.
	Check(41 (== StrLen((send derived:name)) 7))
	FlushResources(999)
)
